// The program's own icon, at the sizes the desktop installs.
#pragma once

#include <QIcon>

namespace gc::ui {

QIcon ProgramIcon();

}  // namespace gc::ui

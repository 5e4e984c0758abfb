// The program's own icon, at the sizes the desktop installs.
#pragma once

#include <QIcon>

class QWidget;

namespace gc::ui {

// Its pictures are decoded when one is first asked for.
QIcon ProgramIcon();

// Shows window by show (&QWidget::showMaximized, ...) with the application's
// icon held back until the window's first frame has been painted, or for a
// second at most when no frame comes: while it makes a window, Qt converts
// the icon's eight sizes for the X server and sends them twice (a third of a
// megabyte each time), which would otherwise hold back the first frame by a
// tenth of the start-up. The window system then gets the icon as before.
void ShowWithIconAfterFirstFrame(QWidget& window, void (QWidget::*show)());

}  // namespace gc::ui

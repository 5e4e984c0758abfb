// The editor's command line: everything after the program name is one path.
#pragma once

#include <QString>

namespace gc::ui {

// The arguments after the program name joined by single spaces, unchanged
// otherwise (no quote removal, no options); empty when there are none.
QString JoinCommandLine(int argc, const char* const* argv);

}  // namespace gc::ui

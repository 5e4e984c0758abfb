// Opening an icon or cursor file into the editor.
#pragma once

#include <string>

#include "iconfile/icon_reader.h"

namespace gc {

class Editor;

// The editor side of opening path: nothing changes for Nothing and Refused
// (the window shows the refusal's reason); otherwise the
// Canvas is replaced, Modified set false and CurrentFileName set to path, and
// for a Picture the path enters the recent files. The window adds the caption
// and, for Fallback, draws the associated icon onto the (black) Canvas.
IconReadKind LoadIconFile(Editor& editor, const std::string& path);

}  // namespace gc

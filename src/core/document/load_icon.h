// Opening an icon or cursor file into the editor.
#pragma once

#include <string>

#include "core/iconfile/icon_reader.h"
#include "core/recent/recent.h"

namespace gc {

class Document;

struct IconOpenResult {
    IconReadKind kind = IconReadKind::Nothing;
    std::string reason = {};  // for Refused: why the file cannot be opened
};

// The editor side of opening path: nothing changes for Nothing and Refused
// (the window shows the reason); otherwise the Canvas is replaced, Modified
// set false, CurrentFileName set to path with whether it is a cursor (or an
// X cursor, read by its content whatever its name) and its hotspot, the
// file's images other than 32 by 32 kept in the Document for the next save,
// and for a Picture the path enters the recent list. The window adds the
// caption and, for Fallback, draws the associated icon onto the (black)
// Canvas.
IconOpenResult ReadIconIntoEditor(Document& document, RecentList& recent, const std::string& path);

}  // namespace gc

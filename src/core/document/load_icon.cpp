#include "document/load_icon.h"

#include "canvas/editor.h"
#include "recent/recent.h"

namespace gc {

IconReadKind LoadIconFile(Editor& editor, const std::string& path) {
    IconReadResult result = ReadIconFile(path);
    if (result.kind == IconReadKind::Nothing || result.kind == IconReadKind::Refused)
        return result.kind;
    editor.document.canvas = std::move(result.canvas);
    editor.document.Modified = false;
    editor.document.CurrentFileName = path;
    if (result.kind == IconReadKind::Picture) AddRecentFile(editor, path);
    return result.kind;
}

}  // namespace gc

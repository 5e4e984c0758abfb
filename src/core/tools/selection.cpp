// The selection tool's drag (new selection, moving the block) is handled here.
// Until it is, a ToolSelect press does only the common steps.
#include "tools/selection.h"

namespace gc {

void SelectPress(Editor& editor, double x, double y, int cx, int cy) {
    (void)editor, (void)x, (void)y, (void)cx, (void)cy;
}

void SelectMove(Editor& editor, int cx, int cy) { (void)editor, (void)cx, (void)cy; }

void SelectRelease(Editor& editor, int cx, int cy) { (void)editor, (void)cx, (void)cy; }

void SelectEscape(Editor& editor) { editor.DestroyMask(); }

}  // namespace gc

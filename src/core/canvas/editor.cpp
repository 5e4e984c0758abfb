#include "canvas/editor.h"

namespace gc {

Editor::Editor() : canvas(MakeCanvas()) {}

void Editor::CreateBackup() {
    undoImage_ = canvas;
    SetUndoAvailable(true);
}

bool Editor::RestoreBackup() {
    if (!undoAvailable_ || !undoImage_) return false;
    canvas = *undoImage_;
    SetUndoAvailable(false);
    return true;
}

void Editor::SetUndoAvailable(bool available) {
    undoAvailable_ = available;
    if (onUndoAvailableChanged) onUndoAvailableChanged(available);
}

void Editor::DestroyMask() {
    HasSelection = false;
    SelectionScreenRect = {};
    SelLeft = SelTop = SelRight = SelBottom = 0;
}

}  // namespace gc

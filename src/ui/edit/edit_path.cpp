/*
 * Runs changes through the core's edit functions and reports them through one signal. Apply is the
 * route for a change on an area, and ApplyToSelection only picks the area for it. The document is
 * changed before the signal goes out, so a receiver reads the new state.
 */
#include "ui/edit/edit_path.h"

#include "core/tools/pointer_tools.h"

namespace gc::ui {

EditPath::EditPath(Editor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    setObjectName(QStringLiteral("editPath"));
}

raster::Rect EditPath::Apply(const raster::Rect& area, UndoStep undo, const EditFunction& change) {
    const raster::Rect cells = ApplyEdit(editor_.document, area, undo, change);
    emit pictureChanged(cells);
    return cells;
}

raster::Rect EditPath::ApplyToSelection(UndoStep undo, const EditFunction& change) {
    return Apply(SelectionOrCanvas(editor_.selection), undo, change);
}

void EditPath::Undo() {
    const raster::Rect cells = UndoEdit(editor_.document);
    // An Undo that found nothing may still have ended a step, which changes
    // what the menu offers.
    emit pictureChanged(cells);
}

void EditPath::Redo() { emit pictureChanged(RedoEdit(editor_.document)); }

bool EditPath::Replace(const ReplaceFunction& replace, ModifiedAfter modified) {
    // A failed replacement returns here, with the drag left alone and nothing announced.
    if (!ReplaceDocument(editor_.document, replace, modified)) return false;
    // This comes before the signal, so its receivers run with the drag already abandoned.
    AbandonDrag(editor_.drag, editor_.selection);
    emit pictureChanged(kWholeCanvas);
    return true;
}

void EditPath::SetKeepHistory(bool on) {
    editor_.document.SetKeepHistory(on);
    emit pictureChanged({});
}

bool EditPath::DragUnderWay() const { return DragInProgress(editor_.drag, editor_.selection); }

void EditPath::Changed(const raster::Rect& cells) { emit pictureChanged(cells); }

}  // namespace gc::ui

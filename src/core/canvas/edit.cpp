/*
 * Brackets changes to a Document between the start and the end of an undo step, so that with the
 * history on a command becomes one state. The Document decides what a step means in its current
 * undo mode; the functions here supply the order of calls and the rectangle to repaint.
 */
#include "core/canvas/edit.h"

#include <algorithm>

namespace gc {

raster::Rect SelectionOrCanvas(const Selection& selection) {
    return selection.HasSelection ? selection.Cells() : kWholeCanvas;
}

raster::Rect ApplyEdit(Document& document, const raster::Rect& area, UndoStep undo,
                       const EditFunction& change) {
    const raster::Rect cells = area.Normalised().Intersected(kWholeCanvas);
    if (undo == UndoStep::Take)
        document.CreateBackup();
    else
        document.BeginStep();
    if (change) change(document.canvas, cells);
    // Set before EndStep, which with the history on replaces it with the history's own answer.
    document.Modified = true;
    document.EndStep();
    return cells;
}

bool ReplaceDocument(Document& document, const ReplaceFunction& replace, ModifiedAfter modified) {
    // A press whose release never came is its own step, not part of this one.
    document.EndStep();
    document.BeginStep();
    const bool replaced = replace && replace(document);
    document.EndStep();
    if (!replaced) return false;
    // Runs after EndStep so that the clean mark falls on the new state, not the one replaced.
    if (modified == ModifiedAfter::Cleared)
        document.MarkClean();
    else if (modified == ModifiedAfter::Set && !document.KeepsHistory())
        document.Modified = true;
    return true;
}

raster::Rect UndoEdit(Document& document) {
    if (!document.RestoreBackup()) return {};
    if (!document.KeepsHistory()) document.Modified = true;
    return kWholeCanvas;
}

raster::Rect RedoEdit(Document& document) {
    return document.Redo() ? kWholeCanvas : raster::Rect{};
}

raster::Rect UnionOf(const raster::Rect& a, const raster::Rect& b) {
    // An empty rectangle must not take part in the min and max: {0,0,0,0} with {10,10,12,12} would
    // otherwise give {0,0,12,12}.
    if (a.IsEmpty()) return b.IsEmpty() ? raster::Rect{} : b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace gc

#include "core/canvas/edit.h"

#include <algorithm>

namespace gc {

raster::Rect SelectionOrCanvas(const Selection& selection) {
    return selection.HasSelection ? selection.Cells() : kWholeCanvas;
}

raster::Rect ApplyEdit(Document& document, const raster::Rect& area, UndoStep undo,
                       const EditFunction& change) {
    const raster::Rect cells = area.Normalised().Intersected(kWholeCanvas);
    if (undo == UndoStep::Take) document.CreateBackup();
    if (change) change(document.canvas, cells);
    document.Modified = true;
    return cells;
}

raster::Rect UndoEdit(Document& document) {
    if (!document.RestoreBackup()) return {};
    document.Modified = true;
    return kWholeCanvas;
}

raster::Rect UnionOf(const raster::Rect& a, const raster::Rect& b) {
    if (a.IsEmpty()) return b.IsEmpty() ? raster::Rect{} : b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace gc

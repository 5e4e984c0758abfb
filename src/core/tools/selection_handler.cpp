/*
 * Runs the two drags of the selection tool: outlining a new selection and moving the selected
 * block. Press picks one by whether the pointer is over the selection and sets MovingSelection or
 * DrawingSelection, which Move and Release then follow. Both drags keep their anchor and last
 * drawn area in the shared DragState, so that each call can return the old and new places
 * together. Escape clears both flags.
 */
#include "core/tools/selection_handler.h"

#include "core/canvas/edit.h"
#include "core/raster/ops.h"
#include "core/tools/tool_options.h"

namespace gc {

using raster::Rect;

Rect SelectionHandler::Press(const PointerEvent& event) {
    // The outline is not drawn while a block moves, and a new selection
    // replaces the old one: either way the old outline goes.
    const Rect outline = selection_.HasSelection ? selection_.Cells().Normalised() : Rect{};
    if (PointerOverSelection(selection_, event.x, event.y, event.gridSide)) {
        selection_.MovingSelection = true;
        // Here the anchor is the grip within the block, not a cell: with SelLeft 10 and a press at
        // 12 it is 2, so a move to 20 puts the block's left edge at 18.
        drag_.AnchorX = event.cx - selection_.SelLeft;
        drag_.AnchorY = event.cy - selection_.SelTop;
        drag_.DragSnapshot = document_.canvas;
        const Rect cells = selection_.Cells();
        selection_.Block = raster::Surface(cells.Width(), cells.Height());
        raster::BitBlt(*selection_.Block, 0, 0, cells.Width(), cells.Height(), document_.canvas,
                       cells.left, cells.top);
        // The first move turns the old place transparent.
        drag_.LastBand = cells;
    } else {
        selection_.MovingSelection = false;
        selection_.SelLeft = event.cx;
        selection_.SelTop = event.cy;
        drag_.AnchorX = event.cx;
        drag_.AnchorY = event.cy;
        selection_.HasSelection = false;
        selection_.DrawingSelection = true;
        drag_.LastBand = {};
    }
    return outline;
}

void SelectionHandler::SetFarCorner(int cx, int cy) {
    // The far edge is exclusive and never equals the anchor, so a selection is at least one cell
    // wide. From anchor 5, cx 8 gives 9 and covers 5 to 8; cx 5 gives 6; cx 2 gives 2 and, once
    // normalised, covers 2 to 4.
    selection_.SelRight = cx >= drag_.AnchorX ? cx + 1 : cx;
    selection_.SelBottom = cy >= drag_.AnchorY ? cy + 1 : cy;
    selection_.HasSelection = true;
}

Rect SelectionHandler::PlaceBlock(int x, int y) {
    Canvas& canvas = document_.canvas;
    if (!drag_.DragSnapshot || !selection_.Block) return {};
    // Starting from the snapshot each time keeps earlier positions from leaving traces. The old
    // place is cleared before the block is drawn, so the block wins where they overlap. Cells()
    // must still give the old place, which is why the selection's edges stay unchanged during the
    // move.
    raster::BitBlt(canvas, 0, 0, kCanvasSide, kCanvasSide, *drag_.DragSnapshot, 0, 0);
    raster::FillRect(canvas, selection_.Cells(), TransparentKey);
    const raster::Surface& block = *selection_.Block;
    raster::BitBlt(canvas, x, y, block.Width(), block.Height(), block, 0, 0);
    return Rect{x, y, x + block.Width(), y + block.Height()};
}

Rect SelectionHandler::Move(const PointerEvent& event) {
    Rect now;
    if (selection_.MovingSelection) {
        now = PlaceBlock(event.cx - drag_.AnchorX, event.cy - drag_.AnchorY);
    } else if (selection_.DrawingSelection) {
        SetFarCorner(event.cx, event.cy);
        now = selection_.Cells().Normalised();
    } else {
        return {};
    }
    const Rect changed = UnionOf(drag_.LastBand, now);
    drag_.LastBand = now;
    return changed;
}

Rect SelectionHandler::Release(const PointerEvent& event) {
    Rect now;
    if (selection_.MovingSelection) {
        now = PlaceBlock(event.cx - drag_.AnchorX, event.cy - drag_.AnchorY);
        selection_.MovingSelection = false;
        // The block and the selection are let go only after PlaceBlock, which reads both.
        selection_.Block.reset();
        selection_.DestroyMask();
    } else if (selection_.DrawingSelection) {
        SetFarCorner(event.cx, event.cy);
        now = selection_.Cells().Normalised();
        selection_.DrawingSelection = false;
        selection_.ArrangeMask();
    }
    // LastBand still holds the place shown before this release, so it is joined in before being
    // cleared.
    const Rect changed = UnionOf(drag_.LastBand, now);
    drag_.LastBand = {};
    return changed;
}

Rect SelectionHandler::Escape() {
    // The outline goes at once; a moved block stays where the last move drew it.
    const Rect outline = selection_.HasSelection && !selection_.MovingSelection
                             ? selection_.Cells().Normalised()
                             : Rect{};
    selection_.MovingSelection = false;
    selection_.DrawingSelection = false;
    selection_.Block.reset();
    // The outline above had to be worked out first, as it depends on the selection dropped here.
    selection_.DestroyMask();
    return outline;
}

}  // namespace gc

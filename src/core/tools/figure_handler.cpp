/*
 * Rubber-bands a figure between the pressed cell and the pointer. Press stores the anchor and a
 * copy of the whole canvas in the shared DragState; Move and Release both go through Draw, which
 * returns the cells to repaint. Press has to come first: without its snapshot, Draw and Escape
 * change nothing.
 */
#include "core/tools/figure_handler.h"

#include "core/canvas/edit.h"
#include "core/raster/ops.h"
#include "core/tools/shapes.h"

namespace gc {

using raster::Rect;

Rect FigureHandler::Press(const PointerEvent& event) {
    DragState& drag = drag_;
    drag.AnchorX = event.cx;
    drag.AnchorY = event.cy;
    drag.DragSnapshot = document_.canvas;
    drag.LastBand = {};
    return {};
}

Rect FigureHandler::Draw(const PointerEvent& event) {
    DragState& drag = drag_;
    if (!drag.DragSnapshot) return {};
    DrawEditorFigure(document_.canvas, options_, drag, event.cx, event.cy,
                     FigureColours{event.colour, colours_.LeftColour, colours_.RightColour});
    // The band drawn now, and the one the restored snapshot took away.
    const Rect band = FigureBounds(options_, drag.AnchorX, drag.AnchorY, event.cx, event.cy);
    // The union matters when the figure shrinks: going from columns 5 to 20 down to 5 to 12,
    // columns 13 to 20 must be repainted too.
    const Rect changed = UnionOf(drag.LastBand, band);
    drag.LastBand = band;
    return changed;
}

Rect FigureHandler::Move(const PointerEvent& event) { return Draw(event); }

Rect FigureHandler::Release(const PointerEvent& event) { return Draw(event); }

Rect FigureHandler::Escape() {
    // The figure goes; the release that follows repaints its band.
    const DragState& drag = drag_;
    if (drag.DragSnapshot)
        raster::BitBlt(document_.canvas, 0, 0, kCanvasSide, kCanvasSide, *drag.DragSnapshot, 0, 0);
    return {};
}

}  // namespace gc

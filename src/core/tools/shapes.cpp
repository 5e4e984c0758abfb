/*
 * Draws a dragged line, rectangle, ellipse or rounded rectangle and works out which cells it can
 * touch. DrawEditorFigure takes the tool, anchor and snapshot from the editor's state and hands
 * them to DrawFigure, which first puts the snapshot back, so each call replaces the figure of the
 * call before. DrawFigure and FigureBounds both take their box from FigureBox, so the reported
 * cells follow the drawn ones.
 */
#include "core/tools/shapes.h"

#include "core/raster/ops.h"

namespace gc {

using raster::Brush;
using raster::Pen;
using raster::Rect;
using raster::Surface;

Rect FigureBox(int anchorX, int anchorY, int cx, int cy) {
    // With the anchor at 5, a pointer at 8 gives 5 to 9 and a pointer at 2 gives 5 to 2; the
    // reversed box is passed on as it is.
    const int ex = cx >= anchorX ? cx + 1 : cx;
    const int ey = cy >= anchorY ? cy + 1 : cy;
    return Rect{anchorX, anchorY, ex, ey};
}

void DrawFigure(raster::Surface& canvas, const raster::Surface& snapshot, ToolKind tool,
                int anchorX, int anchorY, int cx, int cy, const FigureColours& colours,
                int lineWidth, int fillStyle) {
    // Relies on the figure tools standing together in ToolKind, from ToolLine to ToolRoundRect.
    if (tool < ToolKind::ToolLine || tool > ToolKind::ToolRoundRect) return;
    raster::BitBlt(canvas, 0, 0, kCanvasSide, kCanvasSide, snapshot, 0, 0);

    if (tool == ToolKind::ToolLine) {
        raster::DrawLine(canvas, anchorX, anchorY, cx, cy,
                         Pen{colours.button, lineWidth + 1, false});
        // Sets the pointer cell whatever DrawLine does with its last point.
        canvas.SetPixel(cx, cy, colours.button);
        return;
    }

    Pen pen;
    Brush brush;
    switch (fillStyle) {
        case 1:
            pen = Pen{colours.left, 1, false};
            brush = Brush{colours.right, false};
            break;
        case 2:
            pen = Pen{0, 1, true};
            brush = Brush{colours.right, false};
            break;
        default:
            pen = Pen{colours.button, 1, false};
            brush = Brush{0, true};
            break;
    }
    const Rect box = FigureBox(anchorX, anchorY, cx, cy);
    switch (tool) {
        case ToolKind::ToolRectangle:
            raster::DrawRectangle(canvas, box, pen, brush);
            break;
        case ToolKind::ToolEllipse:
            raster::DrawEllipse(canvas, box, pen, brush);
            break;
        default:
            raster::DrawRoundRect(canvas, box, 10, 10, pen, brush);
            break;
    }
    // The platform's shapes leave a 1 by 1 box empty (its outline has no length);
    // a figure pressed and released on one cell still shows that cell.
    if (!pen.null && box.Width() == 1 && box.Height() == 1)
        canvas.SetPixel(box.left, box.top, pen.colour);
}

void DrawEditorFigure(raster::Surface& canvas, const ToolOptions& options, const DragState& drag,
                      int cx, int cy, const FigureColours& colours) {
    if (!drag.DragSnapshot) return;
    const std::uint8_t* style = options.FillStyleOf(options.CurrentTool);
    DrawFigure(canvas, *drag.DragSnapshot, options.CurrentTool, drag.AnchorX, drag.AnchorY, cx, cy,
               colours, options.LineWidth, style ? *style : 0);
}

Rect FigureBounds(const ToolOptions& options, int anchorX, int anchorY, int cx, int cy) {
    if (options.CurrentTool == ToolKind::ToolLine) {
        // A round pen of width w reaches w / 2 cells beside the line's path.
        const int reach = (options.LineWidth + 1) / 2 + 1;
        const Rect path = Rect{anchorX, anchorY, cx, cy}.Normalised();
        // The path's right and bottom are cells, not edges, hence the extra 1: LineWidth 4 gives
        // reach 3, so cells 5 to 8 widen to 2 to 12.
        return Rect{path.left - reach, path.top - reach, path.right + reach + 1,
                    path.bottom + reach + 1};
    }
    const Rect box = FigureBox(anchorX, anchorY, cx, cy).Normalised();
    return Rect{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
}

}  // namespace gc

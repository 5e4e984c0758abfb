#include "tools/shapes.h"

#include "raster/ops.h"
#include "tools/tool_options.h"

namespace gc {

using raster::Brush;
using raster::Pen;
using raster::Rect;
using raster::Surface;

Rect FigureBox(int anchorX, int anchorY, int cx, int cy) {
    const int ex = cx >= anchorX ? cx + 1 : cx;
    const int ey = cy >= anchorY ? cy + 1 : cy;
    return Rect{anchorX, anchorY, ex, ey};
}

void DrawFigure(Surface& canvas, const Surface& snapshot, ToolKind tool, int anchorX, int anchorY,
                int cx, int cy, const FigureColours& colours, int lineWidth, int fillStyle) {
    if (tool < ToolKind::ToolLine || tool > ToolKind::ToolRoundRect) return;
    raster::BitBlt(canvas, 0, 0, kCanvasSide, kCanvasSide, snapshot, 0, 0);

    if (tool == ToolKind::ToolLine) {
        raster::DrawLine(canvas, anchorX, anchorY, cx, cy,
                         Pen{colours.button, lineWidth + 1, false});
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
}

void DrawEditorFigure(Editor& editor, int cx, int cy, raster::Colour buttonColour) {
    if (!editor.DragSnapshot) return;
    const std::uint8_t* style = FillStyleOf(editor, editor.CurrentTool);
    DrawFigure(editor.canvas, *editor.DragSnapshot, editor.CurrentTool, editor.AnchorX,
               editor.AnchorY, cx, cy,
               FigureColours{buttonColour, editor.LeftColour, editor.RightColour}, editor.LineWidth,
               style ? *style : 0);
}

}  // namespace gc

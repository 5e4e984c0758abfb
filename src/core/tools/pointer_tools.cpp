#include "tools/pointer_tools.h"

#include <string>
#include <utility>

#include "raster/ops.h"
#include "tools/freehand.h"
#include "tools/shapes.h"
#include "tools/tool_options.h"

namespace gc {

using raster::Colour;

namespace {

bool IsPaintButton(unsigned button) { return button == kButtonLeft || button == kButtonRight; }

bool IsFigureTool(ToolKind tool) {
    return tool >= ToolKind::ToolLine && tool <= ToolKind::ToolRoundRect;
}

}  // namespace

PointerTools::PointerTools(Editor& editor, ToolHost& host)
    : editor_(editor), host_(host), seedSource_(TimeOfDaySeed) {}

void PointerTools::SetSeedSource(SeedSource source) {
    seedSource_ = source ? std::move(source) : SeedSource(TimeOfDaySeed);
}

Colour PointerTools::ButtonColour(unsigned button) const {
    return button == kButtonRight ? editor_.RightColour : editor_.LeftColour;
}

void PointerTools::Burst(int sx, int sy, Colour colour) {
    SprayBurst(editor_.canvas, sx, sy, editor_.SpraySize, colour, seedSource_());
}

void PointerTools::PaintFreehand(int cx, int cy, Colour colour) {
    Editor& e = editor_;
    switch (e.CurrentTool) {
        case ToolKind::ToolEraser:
            DrawEraser(e.canvas, cx, cy, e.EraserSize, colour);
            break;
        case ToolKind::ToolPencil:
            e.canvas.SetPixel(cx, cy, colour);
            break;
        case ToolKind::ToolBrush:
            DrawBrushStamp(e.canvas, e.BrushShape, cx, cy, colour);
            break;
        case ToolKind::ToolSpray:
            Burst(cx, cy, colour);
            e.AnchorX = cx;
            e.AnchorY = cy;
            host_.SetSprayTimer(true);
            break;
        default:
            break;
    }
}

void PointerTools::Press(unsigned button, double x, double y, int gridSide) {
    if (!IsPaintButton(button)) return;
    Editor& e = editor_;
    e.Modified = true;
    const Colour k = ButtonColour(button);
    e.CancelDrag = false;
    const int cx = PointerCell(x, gridSide);
    const int cy = PointerCell(y, gridSide);
    e.CreateBackup();

    switch (e.CurrentTool) {
        case ToolKind::ToolSelect:
            break;
        case ToolKind::ToolSpray:
            e.SprayButton = static_cast<std::int16_t>(button);
            PaintFreehand(cx, cy, k);
            break;
        case ToolKind::ToolEraser:
        case ToolKind::ToolPencil:
        case ToolKind::ToolBrush:
            PaintFreehand(cx, cy, k);
            break;
        case ToolKind::ToolFill: {
            const Colour target = e.canvas.GetPixel(cx, cy);
            if (target != raster::kInvalidColour)
                raster::FloodFillSurface(e.canvas, cx, cy, target, k);
            break;
        }
        case ToolKind::ToolPicker: {
            const Colour picked = e.canvas.GetPixel(cx, cy);
            if (picked == raster::kInvalidColour) break;
            if (button == kButtonLeft) {
                e.LeftColour = picked;
                host_.ColoursChanged();
                host_.ShowPickerMessage(std::to_string(picked));
            } else {
                e.RightColour = picked;
                host_.ColoursChanged();
            }
            break;
        }
        case ToolKind::ToolText:
            host_.OpenTextDialog(cx, cy, k);
            break;
        case ToolKind::ToolLine:
        case ToolKind::ToolRectangle:
        case ToolKind::ToolEllipse:
        case ToolKind::ToolRoundRect:
            e.AnchorX = cx;
            e.AnchorY = cy;
            e.DragSnapshot = e.canvas;
            break;
    }
    host_.RePaint();
}

void PointerTools::Move(unsigned buttons, double x, double y, int gridSide) {
    Editor& e = editor_;
    if (e.CancelDrag) return;
    host_.SetGridCursor(GridCursorAt(e, x, y));
    if (!IsPaintButton(buttons)) {
        host_.ShowStatusReadout(x, y);
        return;
    }
    const Colour k = ButtonColour(buttons);
    const int cx = PointerCell(x, gridSide);
    const int cy = PointerCell(y, gridSide);

    switch (e.CurrentTool) {
        case ToolKind::ToolEraser:
        case ToolKind::ToolPencil:
        case ToolKind::ToolBrush:
        case ToolKind::ToolSpray:
            PaintFreehand(cx, cy, k);
            break;
        case ToolKind::ToolSelect:
        case ToolKind::ToolFill:
        case ToolKind::ToolText:
            break;
        case ToolKind::ToolPicker:
            if (cx >= 0 && cx < kCanvasSide && cy >= 0 && cy < kCanvasSide) {
                const Colour picked = e.canvas.GetPixel(cx, cy);
                if (picked == raster::kInvalidColour) break;
                (buttons == kButtonLeft ? e.LeftColour : e.RightColour) = picked;
                host_.ColoursChanged();
            }
            break;
        case ToolKind::ToolLine:
        case ToolKind::ToolRectangle:
        case ToolKind::ToolEllipse:
        case ToolKind::ToolRoundRect:
            DrawEditorFigure(e, cx, cy, k);
            break;
    }
    host_.RePaint();
}

void PointerTools::Release(unsigned button, double x, double y, int gridSide) {
    if (!IsPaintButton(button)) return;
    Editor& e = editor_;
    host_.SetSprayTimer(false);
    if (!e.CancelDrag) {
        const int cx = PointerCell(x, gridSide);
        const int cy = PointerCell(y, gridSide);
        if (IsFigureTool(e.CurrentTool))
            DrawEditorFigure(e, cx, cy, ButtonColour(button));
    }
    e.DragSnapshot.reset();
    host_.RePaint();
}

void PointerTools::Escape() {
    Editor& e = editor_;
    e.CancelDrag = true;
    if (e.CurrentTool == ToolKind::ToolSelect) {
        e.DestroyMask();
    } else if (e.CurrentTool == ToolKind::ToolSpray) {
        host_.SetSprayTimer(false);
    } else if (IsFigureTool(e.CurrentTool) && e.DragSnapshot) {
        raster::BitBlt(e.canvas, 0, 0, kCanvasSide, kCanvasSide, *e.DragSnapshot, 0, 0);
    }
}

void PointerTools::SprayTick() {
    Editor& e = editor_;
    if (e.SprayButton != kButtonLeft && e.SprayButton != kButtonRight) return;
    Burst(e.AnchorX, e.AnchorY, ButtonColour(static_cast<unsigned>(e.SprayButton)));
    host_.RePaint();
}

}  // namespace gc

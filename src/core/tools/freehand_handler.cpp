#include "core/tools/freehand_handler.h"

#include <string>
#include <utility>

#include "core/canvas/edit.h"
#include "core/raster/ops.h"
#include "core/tools/freehand.h"

namespace gc {

using raster::Colour;
using raster::Rect;

namespace {

// The cells within distance of (cx, cy) along both axes.
Rect Around(int cx, int cy, int distance) {
    return Rect{cx - distance, cy - distance, cx + distance + 1, cy + distance + 1};
}

}  // namespace

FreehandHandler::FreehandHandler(Editor& editor, ToolHost& host)
    : editor_(editor), host_(host), seedSource_(TimeOfDaySeed) {}

void FreehandHandler::SetSeedSource(SeedSource source) {
    seedSource_ = source ? std::move(source) : SeedSource(TimeOfDaySeed);
}

Rect FreehandHandler::Burst(int sx, int sy, Colour colour) {
    SprayBurst(editor_.document.canvas, sx, sy, editor_.options.SpraySize, colour, seedSource_());
    return Around(sx, sy, kMaxSprayDistance);
}

Rect FreehandHandler::PaintFreehand(int cx, int cy, Colour colour) {
    Canvas& canvas = editor_.document.canvas;
    const ToolOptions& options = editor_.options;
    switch (options.CurrentTool) {
        case ToolKind::ToolEraser:
            DrawEraser(canvas, cx, cy, options.EraserSize, colour);
            return Around(cx, cy, options.EraserSize + 2);
        case ToolKind::ToolPencil:
            canvas.SetPixel(cx, cy, colour);
            return Around(cx, cy, 0);
        case ToolKind::ToolBrush:
            DrawBrushStamp(canvas, options.BrushShape, cx, cy, colour);
            return Around(cx, cy, kMaxStampReach);
        case ToolKind::ToolSpray: {
            const Rect cells = Burst(cx, cy, colour);
            editor_.drag.AnchorX = cx;
            editor_.drag.AnchorY = cy;
            host_.SetSprayTimer(true);
            return cells;
        }
        default:
            return {};
    }
}

bool FreehandHandler::Pick(unsigned button, int cx, int cy) {
    const Colour picked = editor_.document.canvas.GetPixel(cx, cy);
    if (picked == raster::kInvalidColour) return false;
    (button == kButtonLeft ? editor_.LeftColour : editor_.RightColour) = picked;
    host_.ColoursChanged();
    return true;
}

Rect FreehandHandler::Press(const PointerEvent& event) {
    Canvas& canvas = editor_.document.canvas;
    switch (editor_.options.CurrentTool) {
        case ToolKind::ToolSpray:
            editor_.drag.SprayButton = static_cast<std::int16_t>(event.button);
            return PaintFreehand(event.cx, event.cy, event.colour);
        case ToolKind::ToolFill: {
            const Colour target = canvas.GetPixel(event.cx, event.cy);
            if (target == raster::kInvalidColour) return {};
            raster::FloodFillSurface(canvas, event.cx, event.cy, target, event.colour);
            return kWholeCanvas;
        }
        case ToolKind::ToolPicker:
            if (Pick(event.button, event.cx, event.cy) && event.button == kButtonLeft)
                host_.ShowPickerMessage(std::to_string(editor_.LeftColour));
            return {};
        case ToolKind::ToolText:
            // The dialog announces its own change when its Apply writes the text.
            host_.OpenTextDialog(event.cx, event.cy, event.colour);
            return {};
        default:
            return PaintFreehand(event.cx, event.cy, event.colour);
    }
}

Rect FreehandHandler::Move(const PointerEvent& event) {
    if (editor_.options.CurrentTool == ToolKind::ToolPicker) {
        if (editor_.document.canvas.Contains(event.cx, event.cy))
            Pick(event.button, event.cx, event.cy);
        return {};
    }
    return PaintFreehand(event.cx, event.cy, event.colour);
}

Rect FreehandHandler::Release(const PointerEvent&) { return {}; }

Rect FreehandHandler::Escape() {
    if (editor_.options.CurrentTool == ToolKind::ToolSpray) host_.SetSprayTimer(false);
    return {};
}

Rect FreehandHandler::SprayTick() {
    const DragState& drag = editor_.drag;
    if (drag.SprayButton != kButtonLeft && drag.SprayButton != kButtonRight) return {};
    const Colour colour =
        drag.SprayButton == kButtonRight ? editor_.RightColour : editor_.LeftColour;
    return Burst(drag.AnchorX, drag.AnchorY, colour);
}

}  // namespace gc

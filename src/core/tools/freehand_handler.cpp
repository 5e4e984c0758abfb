/*
 * Applies the tools that act at the pointer's cell and reports which cells to repaint. Eraser,
 * pencil, brush and spray go through PaintFreehand on both press and move, fill and text act in
 * Press alone, and the picker follows moves as well. Spraying leaves its button and anchor in the
 * shared DragState and starts the host's timer, so that SprayTick can repeat bursts without a
 * pointer event.
 */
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
    // Right and bottom are exclusive, hence the + 1: distance 0 gives exactly the one cell. The
    // result is not clipped to the canvas.
    return Rect{cx - distance, cy - distance, cx + distance + 1, cy + distance + 1};
}

}  // namespace

FreehandHandler::FreehandHandler(Document& document, const ToolOptions& options, DragState& drag,
                                 DrawingColours& colours, ToolHost& host)
    : document_(document),
      options_(options),
      drag_(drag),
      colours_(colours),
      host_(host),
      seedSource_(TimeOfDaySeed) {}

void FreehandHandler::SetSeedSource(SeedSource source) {
    // An empty source falls back to the default, because Burst calls seedSource_ without a check
    // and an empty std::function throws.
    seedSource_ = source ? std::move(source) : SeedSource(TimeOfDaySeed);
}

Rect FreehandHandler::Burst(int sx, int sy, Colour colour) {
    SprayBurst(document_.canvas, sx, sy, options_.SpraySize, colour, seedSource_());
    return Around(sx, sy, kMaxSprayDistance);
}

Rect FreehandHandler::PaintFreehand(int cx, int cy, Colour colour) {
    Canvas& canvas = document_.canvas;
    const ToolOptions& options = options_;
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
            drag_.AnchorX = cx;
            drag_.AnchorY = cy;
            // Each move sets the anchor anew, so a pointer held still keeps spraying at the last
            // cell it reached.
            host_.SetSprayTimer(true);
            return cells;
        }
        // Move sends every tool but the picker here, so dragging on after a fill or a text press
        // ends in this case and paints nothing.
        default:
            return {};
    }
}

bool FreehandHandler::Pick(unsigned button, int cx, int cy) {
    const Colour picked = document_.canvas.GetPixel(cx, cy);
    // No colour could be read at this cell, so the swatch keeps its value and the host is not told
    // of a change.
    if (picked == raster::kInvalidColour) return false;
    (button == kButtonLeft ? colours_.LeftColour : colours_.RightColour) = picked;
    host_.ColoursChanged();
    return true;
}

Rect FreehandHandler::Press(const PointerEvent& event) {
    Canvas& canvas = document_.canvas;
    switch (options_.CurrentTool) {
        case ToolKind::ToolSpray:
            drag_.SprayButton = static_cast<std::int16_t>(event.button);
            return PaintFreehand(event.cx, event.cy, event.colour);
        case ToolKind::ToolFill: {
            const Colour target = canvas.GetPixel(event.cx, event.cy);
            if (target == raster::kInvalidColour) return {};
            raster::FloodFillSurface(canvas, event.cx, event.cy, target, event.colour);
            // The extent of the fill is not tracked, so the whole canvas counts as changed.
            return kWholeCanvas;
        }
        case ToolKind::ToolPicker:
            // Pick runs first and stores the colour that the message then reads. Moves call Pick
            // too, but without a message.
            if (Pick(event.button, event.cx, event.cy) && event.button == kButtonLeft)
                host_.ShowPickerMessage(std::to_string(colours_.LeftColour));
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
    if (options_.CurrentTool == ToolKind::ToolPicker) {
        if (document_.canvas.Contains(event.cx, event.cy)) Pick(event.button, event.cx, event.cy);
        return {};
    }
    return PaintFreehand(event.cx, event.cy, event.colour);
}

// The press and the moves have already painted the stroke, and PointerTools::Release stops the
// spray timer.
Rect FreehandHandler::Release(const PointerEvent&) { return {}; }

Rect FreehandHandler::Escape() {
    // What is already painted stays; only further bursts are stopped.
    if (options_.CurrentTool == ToolKind::ToolSpray) host_.SetSprayTimer(false);
    return {};
}

Rect FreehandHandler::SprayTick() {
    const DragState& drag = drag_;
    if (drag.SprayButton != kButtonLeft && drag.SprayButton != kButtonRight) return {};
    // The swatch is read at the tick, not kept from the press, so a colour changed during the
    // spray shows in the next burst.
    const Colour colour =
        drag.SprayButton == kButtonRight ? colours_.RightColour : colours_.LeftColour;
    return Burst(drag.AnchorX, drag.AnchorY, colour);
}

}  // namespace gc

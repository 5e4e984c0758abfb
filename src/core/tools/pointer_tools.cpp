#include "core/tools/pointer_tools.h"

#include <utility>

#include "core/tools/freehand.h"
#include "core/tools/tool_options.h"

namespace gc {

using raster::Colour;

namespace {

bool IsPaintButton(unsigned button) { return button == kButtonLeft || button == kButtonRight; }

bool IsFigureTool(ToolKind tool) {
    return tool >= ToolKind::ToolLine && tool <= ToolKind::ToolRoundRect;
}

}  // namespace

PointerTools::PointerTools(Editor& editor, ToolHost& host)
    : editor_(editor),
      host_(host),
      freehand_(editor, host),
      figure_(editor),
      selection_(editor.document, editor.selection, editor.drag) {}

void PointerTools::SetSeedSource(SeedSource source) { freehand_.SetSeedSource(std::move(source)); }

ToolHandler& PointerTools::HandlerFor(ToolKind tool) {
    if (tool == ToolKind::ToolSelect) return selection_;
    if (IsFigureTool(tool)) return figure_;
    return freehand_;
}

PointerEvent PointerTools::EventAt(unsigned button, double x, double y, int gridSide) const {
    PointerEvent event;
    event.button = button;
    event.x = x;
    event.y = y;
    event.gridSide = gridSide;
    event.cx = PointerCell(x, gridSide);
    event.cy = PointerCell(y, gridSide);
    event.colour = button == kButtonRight ? editor_.RightColour : editor_.LeftColour;
    return event;
}

void PointerTools::Press(unsigned button, double x, double y, int gridSide) {
    if (!IsPaintButton(button)) return;
    // Every press, whatever the tool does next, counts as a change and
    // replaces the undo image.
    editor_.document.Modified = true;
    editor_.drag.CancelDrag = false;
    const PointerEvent event = EventAt(button, x, y, gridSide);
    editor_.document.CreateBackup();
    host_.PictureChanged(HandlerFor(editor_.options.CurrentTool).Press(event));
}

void PointerTools::Move(unsigned buttons, double x, double y, int gridSide) {
    if (editor_.drag.CancelDrag) return;
    host_.SetGridCursor(GridCursorAt(editor_.options, editor_.selection, x, y, gridSide));
    if (!IsPaintButton(buttons)) {
        host_.ShowStatusReadout(x, y);
        return;
    }
    const PointerEvent event = EventAt(buttons, x, y, gridSide);
    host_.PictureChanged(HandlerFor(editor_.options.CurrentTool).Move(event));
}

void PointerTools::Release(unsigned button, double x, double y, int gridSide) {
    if (!IsPaintButton(button)) return;
    host_.SetSprayTimer(false);
    DragState& drag = editor_.drag;
    // After Escape only the cells of the band it took away need drawing.
    raster::Rect changed = drag.LastBand;
    if (!drag.CancelDrag)
        changed = HandlerFor(editor_.options.CurrentTool).Release(EventAt(button, x, y, gridSide));
    drag.DragSnapshot.reset();
    drag.LastBand = {};
    host_.PictureChanged(changed);
}

void PointerTools::Escape() {
    editor_.drag.CancelDrag = true;
    const raster::Rect now = HandlerFor(editor_.options.CurrentTool).Escape();
    if (!now.IsEmpty()) host_.PictureChanged(now);
}

void PointerTools::SprayTick() {
    const raster::Rect changed = freehand_.SprayTick();
    if (!changed.IsEmpty()) host_.PictureChanged(changed);
}

bool DragInProgress(const Editor& editor) {
    if (editor.drag.CancelDrag) return false;
    return editor.drag.DragSnapshot.has_value() || editor.selection.DrawingSelection;
}

void AbandonDrag(Editor& editor) {
    editor.drag.CancelDrag = true;
    editor.drag.DragSnapshot.reset();
    editor.drag.LastBand = {};
    editor.selection.DrawingSelection = false;
    editor.selection.MovingSelection = false;
}

}  // namespace gc

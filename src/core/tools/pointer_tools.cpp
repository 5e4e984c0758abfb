/*
 * Turns raw pointer input into events in image cells and sends them to the handler for the current
 * tool. Press opens a step with an undo backup, Move continues it, and Release closes it and
 * clears the drag state. Escape sets CancelDrag, which makes Move and Release bypass the handlers
 * until the next Press clears it. The handlers share the editor's DragState, so what one call
 * records there steers the next.
 */
#include "core/tools/pointer_tools.h"

#include <utility>

#include "core/tools/freehand.h"
#include "core/tools/tool_options.h"

namespace gc {

using raster::Colour;

namespace {

// This tests for equality, not for a bit, so a set with several buttons held does not paint.
bool IsPaintButton(unsigned button) { return button == kButtonLeft || button == kButtonRight; }

bool IsFigureTool(ToolKind tool) {
    // The test relies on the figure tools standing together in ToolKind, from ToolLine to
    // ToolRoundRect.
    return tool >= ToolKind::ToolLine && tool <= ToolKind::ToolRoundRect;
}

}  // namespace

// The handlers keep references into editor and host, so both must outlive this object. The editor
// also serves as the colours, so a picked colour reaches the next EventAt.
PointerTools::PointerTools(Editor& editor, ToolHost& host)
    : editor_(editor),
      host_(host),
      freehand_(editor.document, editor.options, editor.drag, editor, host),
      figure_(editor.document, editor.options, editor.drag, editor),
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

raster::Rect PointerTools::Press(unsigned button, double x, double y, int gridSide) {
    if (!IsPaintButton(button)) return {};
    Document& document = editor_.document;
    // A press whose release never came (a dialog took it) was a step of its own.
    document.EndStep();
    // Every press, whatever the tool does next, counts as a change and
    // replaces the undo image.
    document.Modified = true;
    editor_.drag.CancelDrag = false;
    const PointerEvent event = EventAt(button, x, y, gridSide);
    // The backup has to come before the handler, since fill and the freehand tools change the
    // canvas in their Press.
    document.CreateBackup();
    return HandlerFor(editor_.options.CurrentTool).Press(event);
}

raster::Rect PointerTools::Move(unsigned buttons, double x, double y, int gridSide) {
    if (editor_.drag.CancelDrag) return {};
    host_.SetGridCursor(GridCursorAt(editor_.options, editor_.selection, x, y, gridSide));
    if (!IsPaintButton(buttons)) {
        host_.ShowStatusReadout(x, y);
        return {};
    }
    const PointerEvent event = EventAt(buttons, x, y, gridSide);
    return HandlerFor(editor_.options.CurrentTool).Move(event);
}

raster::Rect PointerTools::Release(unsigned button, double x, double y, int gridSide) {
    if (!IsPaintButton(button)) return {};
    host_.SetSprayTimer(false);
    DragState& drag = editor_.drag;
    // After Escape only the cells of the band it took away need drawing.
    raster::Rect changed = drag.LastBand;
    if (!drag.CancelDrag)
        changed = HandlerFor(editor_.options.CurrentTool).Release(EventAt(button, x, y, gridSide));
    // The snapshot is dropped only after the handler has run, because figures and moved blocks are
    // redrawn from it at the release.
    drag.DragSnapshot.reset();
    drag.LastBand = {};
    editor_.document.EndStep();
    return changed;
}

raster::Rect PointerTools::Escape() {
    // The snapshot and LastBand are kept: the handler may restore from the one, and Release
    // returns the other.
    editor_.drag.CancelDrag = true;
    return HandlerFor(editor_.options.CurrentTool).Escape();
}

raster::Rect PointerTools::SprayTick() { return freehand_.SprayTick(); }

bool DragInProgress(const DragState& drag, const Selection& selection) {
    if (drag.CancelDrag) return false;
    // The snapshot marks a figure or a moving block; a new selection takes none and has its own
    // flag. Freehand strokes set neither and do not count.
    return drag.DragSnapshot.has_value() || selection.DrawingSelection;
}

void AbandonDrag(DragState& drag, Selection& selection) {
    // With this set, a later Release skips the handler and returns the band emptied below.
    drag.CancelDrag = true;
    drag.DragSnapshot.reset();
    drag.LastBand = {};
    selection.DrawingSelection = false;
    selection.MovingSelection = false;
}

}  // namespace gc

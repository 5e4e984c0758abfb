// The pointer state machine of the grid: press, move, release, Escape and the
// spray timer's tick, acting on the Editor. Positions are in grid pixels (the
// grid is gridSide pixels on a side, a multiple of 32) and may lie far outside
// the grid during a drag. The steps every tool shares are here; the rest goes
// to the handler of the current tool's family.
#pragma once

#include <cstdint>
#include <functional>

#include "core/canvas/editor.h"
#include "core/tools/figure_handler.h"
#include "core/tools/freehand_handler.h"
#include "core/tools/selection_handler.h"
#include "core/tools/tool_host.h"

namespace gc {

class PointerTools {
  public:
    using SeedSource = FreehandHandler::SeedSource;

    PointerTools(Editor& editor, ToolHost& host);

    // Each returns the cells it changed on the Canvas or on the selection
    // outline (image cells, empty when none), which the caller repaints.
    // button is one PointerButton; buttons in Move is the set held.
    raster::Rect Press(unsigned button, double x, double y, int gridSide);
    raster::Rect Move(unsigned buttons, double x, double y, int gridSide);
    // Ends the press: with the undo history on, a press that changed the
    // document is a step of its own.
    raster::Rect Release(unsigned button, double x, double y, int gridSide);
    // The Escape key on the grid (character 27). Returns the cells to repaint
    // at once; the rest of its result shows at the release that follows.
    raster::Rect Escape();
    // A tick of the spray timer.
    raster::Rect SprayTick();

    // Replaces the default seed (milliseconds since local midnight).
    void SetSeedSource(SeedSource source);

  private:
    ToolHandler& HandlerFor(ToolKind tool);
    PointerEvent EventAt(unsigned button, double x, double y, int gridSide) const;

    Editor& editor_;
    ToolHost& host_;
    FreehandHandler freehand_;
    FigureHandler figure_;
    SelectionHandler selection_;
};

// Whether a drag is under way whose release rebuilds the Canvas from its
// snapshot or finishes a selection: the edit commands wait for its end.
bool DragInProgress(const DragState& drag, const Selection& selection);

// Ends a drag under way without finishing it, for a command that replaced the
// whole picture (New, Open, import, extraction): the drag's release would
// otherwise rebuild the old picture from its snapshot over the new one.
void AbandonDrag(DragState& drag, Selection& selection);

}  // namespace gc

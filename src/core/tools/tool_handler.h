// What one family of tools does with the pointer once the shared steps of
// PointerTools have run. Each step returns the cells it changed on the Canvas
// or on the selection outline (empty when none), which the window repaints.
#pragma once

#include "core/raster/surface.h"

namespace gc {

// One pointer event as the handlers see it.
struct PointerEvent {
    unsigned button = 0;  // the PointerButton that acts (the one held, for a move)
    double x = 0;         // pointer in grid pixels
    double y = 0;
    int gridSide = 0;  // grid side in pixels, a multiple of 32
    int cx = 0;        // the pointer cell
    int cy = 0;
    raster::Colour colour = 0;  // the button's colour
};

class ToolHandler {
  public:
    virtual ~ToolHandler() = default;
    // After the press steps (Modified, undo snapshot, CancelDrag cleared).
    virtual raster::Rect Press(const PointerEvent& event) = 0;
    // A move with exactly one paint button held.
    virtual raster::Rect Move(const PointerEvent& event) = 0;
    // The release, unless Escape ended the drag.
    virtual raster::Rect Release(const PointerEvent& event) = 0;
    // Escape. Returns the cells to repaint at once; the rest of its result
    // shows at the next repaint, normally the release that follows.
    virtual raster::Rect Escape() = 0;
};

}  // namespace gc

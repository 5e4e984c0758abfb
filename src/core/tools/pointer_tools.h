// The pointer state machine of the grid: press, move, release, Escape and the
// spray timer's tick, acting on the Editor. Positions are in grid pixels (the
// grid is gridSide pixels on a side, a multiple of 32) and may lie far outside
// the grid during a drag.
#pragma once

#include <cstdint>
#include <functional>

#include "canvas/editor.h"
#include "tools/tool_host.h"

namespace gc {

class PointerTools {
  public:
    // Gives the seed of one spray burst; called once per burst.
    using SeedSource = std::function<std::uint64_t()>;

    PointerTools(Editor& editor, ToolHost& host);

    // button is one PointerButton; buttons in Move is the set held.
    void Press(unsigned button, double x, double y, int gridSide);
    void Move(unsigned buttons, double x, double y, int gridSide);
    void Release(unsigned button, double x, double y, int gridSide);
    // The Escape key on the grid (character 27).
    void Escape();
    // A tick of the spray timer.
    void SprayTick();

    // Replaces the default seed (milliseconds since local midnight).
    void SetSeedSource(SeedSource source);

  private:
    raster::Colour ButtonColour(unsigned button) const;
    void Burst(int sx, int sy, raster::Colour colour);
    // What the eraser, pencil, brush and spray paint at a cell, alike on the
    // press and on every move of a drag; the spray also anchors its timer there.
    void PaintFreehand(int cx, int cy, raster::Colour colour);

    Editor& editor_;
    ToolHost& host_;
    SeedSource seedSource_;
};

}  // namespace gc

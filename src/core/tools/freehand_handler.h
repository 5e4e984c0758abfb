// The tools that act where the pointer is: eraser, fill, picker, pencil,
// brush, spray and the hand-off of the text stamp.
#pragma once

#include <cstdint>
#include <functional>

#include "core/canvas/editor.h"
#include "core/tools/tool_handler.h"
#include "core/tools/tool_host.h"

namespace gc {

class FreehandHandler : public ToolHandler {
  public:
    // Gives the seed of one spray burst; called once per burst.
    using SeedSource = std::function<std::uint64_t()>;

    // The picker sets colours; the text stamp, the picker's message and the
    // spray timer go to host.
    FreehandHandler(Document& document, const ToolOptions& options, DragState& drag,
                    DrawingColours& colours, ToolHost& host);

    raster::Rect Press(const PointerEvent& event) override;
    raster::Rect Move(const PointerEvent& event) override;
    raster::Rect Release(const PointerEvent& event) override;
    raster::Rect Escape() override;
    // A tick of the spray timer: one burst at the anchor in the spray button's colour.
    raster::Rect SprayTick();

    void SetSeedSource(SeedSource source);

  private:
    // What the eraser, pencil, brush and spray paint at a cell, alike on the
    // press and on every move of a drag; the spray also anchors its timer there.
    raster::Rect PaintFreehand(int cx, int cy, raster::Colour colour);
    raster::Rect Burst(int sx, int sy, raster::Colour colour);
    // The picker: the swatch of button takes the Canvas colour at the cell.
    bool Pick(unsigned button, int cx, int cy);

    Document& document_;
    const ToolOptions& options_;
    DragState& drag_;
    DrawingColours& colours_;
    ToolHost& host_;
    SeedSource seedSource_;
};

}  // namespace gc

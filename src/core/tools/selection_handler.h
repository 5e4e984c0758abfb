// The selection tool: a press outside the selection drags out a new one (the
// corner rule below), a press inside moves the selected block, leaving its
// old place transparent. Either button works alike, and a right-button move is
// finished at the release like a left-button one.
#pragma once

#include "core/canvas/editor.h"
#include "core/tools/tool_handler.h"

namespace gc {

class SelectionHandler : public ToolHandler {
  public:
    SelectionHandler(Document& document, Selection& selection, DragState& drag)
        : document_(document), selection_(selection), drag_(drag) {}

    raster::Rect Press(const PointerEvent& event) override;
    raster::Rect Move(const PointerEvent& event) override;
    raster::Rect Release(const PointerEvent& event) override;
    // Drops the selection; a block being moved stays where the last move drew it.
    raster::Rect Escape() override;

  private:
    // The far corner of a new selection: one past the pointer cell where it
    // lies right of / below the press cell or on it, the pointer cell otherwise.
    void SetFarCorner(int cx, int cy);
    // Puts the snapshot back with the block's old place transparent and the
    // block at its new top-left (x, y); returns the cells the block now covers.
    raster::Rect PlaceBlock(int x, int y);

    Document& document_;
    Selection& selection_;
    DragState& drag_;
};

}  // namespace gc

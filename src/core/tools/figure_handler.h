// The line and shape tools: the figure is dragged out from the press cell and
// drawn by the same call on the restored snapshot at every move and at the
// release.
#pragma once

#include "core/canvas/editor.h"
#include "core/tools/tool_handler.h"

namespace gc {

class FigureHandler : public ToolHandler {
  public:
    FigureHandler(Document& document, const ToolOptions& options, DragState& drag,
                  const DrawingColours& colours)
        : document_(document), options_(options), drag_(drag), colours_(colours) {}

    raster::Rect Press(const PointerEvent& event) override;
    raster::Rect Move(const PointerEvent& event) override;
    raster::Rect Release(const PointerEvent& event) override;
    raster::Rect Escape() override;

  private:
    raster::Rect Draw(const PointerEvent& event);

    Document& document_;
    const ToolOptions& options_;
    DragState& drag_;
    const DrawingColours& colours_;
};

}  // namespace gc

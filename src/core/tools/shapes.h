// Lines and the rectangle-type figures dragged out on the grid. The same call
// draws the rubber band at every move and the final figure at the release.
#pragma once

#include "core/canvas/editor.h"
#include "core/raster/surface.h"

namespace gc {

// Far corner of a rectangle-type figure from the anchor to the pointer cell:
// one past the pointer where it lies right of / below the anchor or on it.
raster::Rect FigureBox(int anchorX, int anchorY, int cx, int cy);

struct FigureColours {
    raster::Colour button = 0;  // colour of the button that drags
    raster::Colour left = 0;    // left swatch
    raster::Colour right = 0;   // right swatch
};

// Restores canvas from snapshot and draws the figure of tool (ToolLine to
// ToolRoundRect) from the anchor to cell (cx, cy). lineWidth is LineWidth
// (0 to 4), fillStyle the tool's fill style (0 to 2). Other tools do nothing.
void DrawFigure(raster::Surface& canvas, const raster::Surface& snapshot, ToolKind tool,
                int anchorX, int anchorY, int cx, int cy, const FigureColours& colours,
                int lineWidth, int fillStyle);

// DrawFigure with the drag's snapshot and anchor and the current tool's
// options. Nothing happens without a DragSnapshot.
void DrawEditorFigure(raster::Surface& canvas, const ToolOptions& options, const DragState& drag,
                      int cx, int cy, const FigureColours& colours);

// The cells the current figure tool can touch when dragged from the anchor to
// cell (cx, cy): its box, widened by the pen.
raster::Rect FigureBounds(const ToolOptions& options, int anchorX, int anchorY, int cx, int cy);

}  // namespace gc

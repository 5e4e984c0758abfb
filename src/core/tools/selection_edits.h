// The pixel work of Delete, Cut, Copy and Paste. The commands run it through
// the edit path (ApplyEdit), which takes the undo snapshot and sets Modified.
#pragma once

#include "core/canvas/edit.h"
#include "core/canvas/editor.h"

namespace gc {

// Delete and the second half of Cut: area becomes transparent.
void ClearToKey(Canvas& canvas, const raster::Rect& area);

// What Copy and Cut put on the clipboard: the selected cells, or the whole
// image without a selection, transparent pixels in the key colour.
raster::Surface CopiedPixels(const Canvas& canvas, const Selection& selection);

// Where Paste puts picture: at the top-left, cut off at 32 by 32.
raster::Rect PasteArea(const raster::Surface& picture);

// Paste's change: picture's top-left part copied onto the Canvas at 0,0.
EditFunction PastePicture(const raster::Surface& picture);

}  // namespace gc

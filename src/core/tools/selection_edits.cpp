/*
 * Supplies the clearing, copying and pasting of canvas areas as plain functions that leave the
 * selection itself unchanged.
 */
#include "core/tools/selection_edits.h"

#include <algorithm>

#include "core/raster/ops.h"

namespace gc {

void ClearToKey(Canvas& canvas, const raster::Rect& area) {
    raster::FillRect(canvas, area, TransparentKey);
}

raster::Surface CopiedPixels(const Canvas& canvas, const Selection& selection) {
    // A selection may reach past the canvas: columns 28 to 35 are copied as 28 to 31, a surface 4
    // wide.
    const raster::Rect area = SelectionOrCanvas(selection).Intersected(kWholeCanvas);
    if (area.IsEmpty()) return {};
    raster::Surface copied(area.Width(), area.Height());
    raster::BitBlt(copied, 0, 0, area.Width(), area.Height(), canvas, area.left, area.top);
    return copied;
}

raster::Rect PasteArea(const raster::Surface& picture) {
    return raster::Rect{0, 0, std::min(picture.Width(), kCanvasSide),
                        std::min(picture.Height(), kCanvasSide)};
}

EditFunction PastePicture(const raster::Surface& picture) {
    // The lambda captures picture by value, so it can run after the caller's picture is gone. It
    // takes only the size from area and writes at 0,0.
    return [picture](Canvas& canvas, const raster::Rect& area) {
        raster::BitBlt(canvas, 0, 0, area.Width(), area.Height(), picture, 0, 0);
    };
}

}  // namespace gc

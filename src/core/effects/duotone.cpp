/*
 * Tints a rectangle by masking each pixel's colour bits, leaving key pixels alone. DuotoneResult
 * runs DuotoneRect from the canvas into a copy of it, so the canvas itself stays unchanged.
 */
#include "core/effects/duotone.h"

namespace gc {

bool DuotoneRect(const raster::Surface& source, int x, int y, int width, int height, Colour duotone,
                 raster::Surface& destination, Colour key) {
    if (width <= 0 || height <= 0 || source.IsNull() || destination.IsNull()) return false;
    // Clipped to both surfaces, since one col and row address both; a rectangle wholly outside
    // leaves the loops nothing to do and still returns true.
    const raster::Rect box = raster::Rect{x, y, x + width, y + height}
                                 .Intersected(source.Bounds())
                                 .Intersected(destination.Bounds());
    for (int row = box.top; row < box.bottom; ++row)
        for (int col = box.left; col < box.right; ++col) {
            const Colour c = raster::Rgb24(source.GetPixel(col, row));
            // With duotone 0x000000FF a pixel 0x00123456 becomes 0x00000056.
            destination.SetPixel(col, row, c == raster::Rgb24(key) ? key : (c & duotone));
        }
    return true;
}

raster::Surface DuotoneResult(const raster::Surface& canvas, const raster::Rect& rect,
                              Colour duotone) {
    raster::Surface result = canvas;
    DuotoneRect(canvas, rect.left, rect.top, rect.Width(), rect.Height(), raster::Rgb24(duotone),
                result, TransparentKey);
    return result;
}

}  // namespace gc

// Copies that treat one key colour specially, built from mask blits: the key
// pixels of the source select the background, the others keep the source.
#include "core/canvas/canvas.h"

namespace gc {

using raster::Rect;
using raster::Rop;

bool CreateColorMask(const raster::Surface& source, int x, int y, int width, int height,
                     MonoBitmap& mask, Colour key) {
    if (width <= 0 || height <= 0 || source.IsNull() || mask.IsNull()) return false;
    MonoBitmap temp(width, height);
    if (temp.IsNull()) return false;
    raster::BitBlt(temp, 0, 0, width, height, source, x, y, key, Rop::Copy);
    return raster::BitBlt(mask, 0, 0, width, height, temp, 0, 0, Rop::Copy);
}

bool TransparentBlit(const raster::Surface& source, int x, int y, int width, int height, Colour key,
                     const raster::Surface& background, raster::Surface& destination) {
    if (width <= 0 || height <= 0 || source.IsNull() || background.IsNull() || destination.IsNull())
        return false;
    MonoBitmap mask(width, height);
    if (mask.IsNull() || !CreateColorMask(source, x, y, width, height, mask, key)) return false;
    raster::Surface a(width, height);  // background part
    raster::Surface b(width, height);  // source part
    if (a.IsNull() || b.IsNull()) return false;
    raster::BitBlt(b, 0, 0, width, height, source, x, y);
    raster::BitBlt(a, 0, 0, width, height, background, 0, 0);
    // 1 bits expand to white and 0 bits to black, so AND keeps the background
    // where the key was and the source everywhere else.
    raster::BitBlt(a, 0, 0, width, height, mask, 0, 0, Rop::And);
    raster::InvertRect(mask, Rect{0, 0, width, height});
    raster::BitBlt(b, 0, 0, width, height, mask, 0, 0, Rop::And);
    raster::BitBlt(a, 0, 0, width, height, b, 0, 0, Rop::Or);
    return raster::BitBlt(destination, x, y, width, height, a, 0, 0);
}

bool FlattenOntoColor(const raster::Surface& source, int x, int y, int width, int height,
                      Colour key, Colour fill, raster::Surface& destination) {
    if (width <= 0 || height <= 0) return false;
    raster::Surface solid(width, height);
    if (solid.IsNull()) return false;
    solid.Fill(fill);
    return TransparentBlit(source, x, y, width, height, key, solid, destination);
}

}  // namespace gc

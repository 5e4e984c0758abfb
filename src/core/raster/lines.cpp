// Pen lines. The pixels of a line are found from its left (or upper) end
// whatever the direction it is drawn in, so a reversed line covers the same
// pixels. Width 1 leaves the end point out; wider pens stamp a round dot of the
// pen's width (the filled ellipse of that size) on every pixel of the line, both
// ends included.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "raster/ops.h"
#include "raster/raster_detail.h"

namespace gc::raster {

namespace {

__extension__ typedef __int128 Wide;

// Offsets (i, j) of the round dot a pen of the given width makes: the filled
// ellipse of a width by width box from -(width / 2), so odd widths are centred
// on the pixel and even ones reach one pixel further up and to the left.
template <typename Visit>
void ForEachDotOffset(int width, Visit visit) {
    const int lo = -(width / 2);
    for (int j = 0; j < width; ++j)
        for (int i = 0; i < width; ++i)
            if (detail::EllipseHas(width, width, i, j)) visit(lo + i, lo + j);
}

// Pixels of the line from (x0, y0) to (x1, y1), both ends included. The walk
// starts from the end with the smaller major coordinate whatever the direction,
// and a minor coordinate of exactly one half rounds up, so a reversed line gives
// the same pixels. Only steps whose major coordinate lies in [lo, hi) are
// visited, which keeps the work bounded by the surface for any coordinates.
// visit(x, y, index, last) gets the step's index counted from (x0, y0).
template <typename Visit>
void ForEachLinePixel(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                      std::int64_t lo, std::int64_t hiX, std::int64_t hiY, Visit visit) {
    const std::int64_t adx = std::llabs(x1 - x0);
    const std::int64_t ady = std::llabs(y1 - y0);
    const bool xMajor = adx >= ady;
    const bool swap = xMajor ? x1 < x0 : y1 < y0;
    const std::int64_t ax = swap ? x1 : x0, ay = swap ? y1 : y0;
    const std::int64_t bx = swap ? x0 : x1, by = swap ? y0 : y1;
    const std::int64_t major = xMajor ? adx : ady;
    const std::int64_t minorDelta = xMajor ? by - ay : bx - ax;
    const std::int64_t start = xMajor ? ax : ay;
    const std::int64_t hi = xMajor ? hiX : hiY;
    const std::int64_t tFirst = std::max<std::int64_t>(0, lo - start);
    const std::int64_t tLast = std::min<std::int64_t>(major, hi - 1 - start);
    for (std::int64_t t = tFirst; t <= tLast; ++t) {
        std::int64_t step = 0;
        if (major != 0) {
            // floor(t * minorDelta / major + 1/2)
            const Wide num = Wide(2) * t * minorDelta + major;
            const Wide den = Wide(2) * major;
            step = static_cast<std::int64_t>(num >= 0 ? num / den : -((-num + den - 1) / den));
        }
        const std::int64_t px = xMajor ? ax + t : ax + step;
        const std::int64_t py = xMajor ? ay + step : ay + t;
        visit(px, py, swap ? major - t : t, major);
    }
}

}  // namespace

bool DrawLine(Surface& dst, int x0, int y0, int x1, int y1, const Pen& pen) {
    if (dst.IsNull()) return false;
    if (pen.null) return true;
    const int width = std::clamp(pen.width, 1, 5);
    const Rect bounds = dst.Bounds();
    // Only the part of the line near the surface can touch it; walk that part.
    const std::int64_t margin = width;
    auto nearSurface = [&](std::int64_t x, std::int64_t y) {
        return x >= -margin && y >= -margin && x < bounds.right + margin &&
               y < bounds.bottom + margin;
    };
    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && y >= 0 && x < bounds.right && y < bounds.bottom)
            dst.SetPixel(static_cast<int>(x), static_cast<int>(y), pen.colour);
    };
    auto visit = [&](std::int64_t x, std::int64_t y, std::int64_t index, std::int64_t last) {
        if (!nearSurface(x, y)) return;
        if (width == 1) {
            if (index != last) plot(x, y);
            return;
        }
        ForEachDotOffset(width, [&](int i, int j) { plot(x + i, y + j); });
    };
    if (x0 == x1 && y0 == y1) {
        if (width > 1) visit(x0, y0, 0, 1);
        return true;
    }
    ForEachLinePixel(x0, y0, x1, y1, -margin, bounds.right + margin, bounds.bottom + margin, visit);
    return true;
}

}  // namespace gc::raster

// Pen lines, as the platform's graphics layer draws them.
//
// Width 1: one pixel per step along the major axis, from the start point up to
// but not including the end point; on the minor axis the exact position rounded
// to the nearest pixel, a tie going to the smaller coordinate whatever the
// direction, so a reversed line sets the same middle pixels.
//
// Wider pens are the geometric pen with round ends: the segment's body, a band of
// the pen's width across the line with its corners rounded to whole pixels, plus
// the pen's round dot on both end points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/raster/ops.h"
#include "core/raster/raster_detail.h"

namespace gc::raster {

namespace {

using std::int64_t;
__extension__ typedef __int128 Wide;

// floor(n / d) and ceil(n / d) for d > 0.
Wide FloorDiv(Wide n, Wide d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
Wide CeilDiv(Wide n, Wide d) { return -FloorDiv(-n, d); }

void FillRun(Surface& dst, int64_t y, int64_t from, int64_t to, Colour colour) {
    if (y < 0 || y >= dst.Height()) return;
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, dst.Width());
    for (int64_t x = from; x < to; ++x)
        dst.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
}

void ThinLine(Surface& dst, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Colour colour) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t minorDelta = xMajor ? dy : dx;
    const int64_t start = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const int64_t sign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    // Steps t in [0, major) whose major coordinate start + sign * t is on the surface.
    const int64_t size = xMajor ? dst.Width() : dst.Height();
    const int64_t first = std::max<int64_t>(0, sign > 0 ? -start : start - size + 1);
    const int64_t last = std::min<int64_t>(major, sign > 0 ? size - start : start + 1);
    for (int64_t t = first; t < last; ++t) {
        // ceil(t * minorDelta / major - 1/2): the nearest pixel, ties to the smaller.
        const int64_t minor = minorStart + static_cast<int64_t>(CeilDiv(
                                               Wide(2) * t * minorDelta - major, Wide(2) * major));
        const int64_t along = start + sign * t;
        const int64_t x = xMajor ? along : minor, y = xMajor ? minor : along;
        if (x >= 0 && y >= 0 && x < dst.Width() && y < dst.Height())
            dst.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

// The pen's round dot at (cx, cy): the elliptic region of a width by width box
// from (cx - width / 2, cy - width / 2), so odd widths are centred on the pixel
// and even ones reach one pixel further up and to the left.
void Dot(Surface& dst, int64_t cx, int64_t cy, int width, Colour colour) {
    const std::vector<int64_t> inset = detail::EllipseRegionInsets(width, width);
    const int64_t left = cx - width / 2, top = cy - width / 2;
    for (int64_t k = 0; k < width; ++k) {
        const int64_t in = inset[static_cast<std::size_t>(std::max(k, width - 1 - k) - width / 2)];
        if (in >= 0) FillRun(dst, top + k, left + in, left + width - in, colour);
    }
}

// The polygon filled as the platform fills regions (alternating rule): a pixel
// whose corner (x, y) lies on or right of a left edge and left of a right edge,
// on rows from an edge's upper end to just before its lower end.
void FillQuad(Surface& dst, const int64_t (&px)[4], const int64_t (&py)[4], Colour colour) {
    const int64_t top = std::max<int64_t>(*std::min_element(py, py + 4), 0);
    const int64_t bottom = std::min<int64_t>(*std::max_element(py, py + 4), dst.Height());
    for (int64_t y = top; y < bottom; ++y) {
        int64_t cross[4];
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            int64_t xa = px[i], ya = py[i], xb = px[(i + 1) % 4], yb = py[(i + 1) % 4];
            if (ya == yb) continue;
            if (ya > yb) {
                std::swap(xa, xb);
                std::swap(ya, yb);
            }
            if (y < ya || y >= yb) continue;
            cross[n++] = xa + static_cast<int64_t>(CeilDiv(Wide(xb - xa) * (y - ya), yb - ya));
        }
        for (int i = 1; i < n; ++i)  // at most four crossings
            for (int k = i; k > 0 && cross[k - 1] > cross[k]; --k)
                std::swap(cross[k - 1], cross[k]);
        for (int i = 0; i + 1 < n; i += 2) FillRun(dst, y, cross[i], cross[i + 1], colour);
    }
}

int64_t RoundHalfUp(double v) { return static_cast<int64_t>(std::floor(v + 0.5)); }

void WideLine(Surface& dst, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width,
              Colour colour) {
    Dot(dst, x0, y0, width, colour);
    Dot(dst, x1, y1, width, colour);
    const int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    if (dy == 0) {
        const int64_t top = y0 - width / 2;
        for (int64_t y = top; y < top + width; ++y)
            FillRun(dst, y, std::min(x0, x1), std::max(x0, x1), colour);
        return;
    }
    if (dx == 0) {
        const int64_t left = x0 - width / 2;
        for (int64_t y = std::max<int64_t>(std::min(y0, y1), 0);
             y < std::min<int64_t>(std::max(y0, y1), dst.Height()); ++y)
            FillRun(dst, y, left, left + width, colour);
        return;
    }
    // The band's half widths across the line, on each axis, rounded to whole
    // pixels: the narrow half on one side, the wide half (half a pixel more) on the
    // other, swapped by the direction of travel.
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double widthX = width * static_cast<double>(std::llabs(dy)) / length;
    const double widthY = width * static_cast<double>(std::llabs(dx)) / length;
    int64_t narrowX = RoundHalfUp(widthX / 2), narrowY = RoundHalfUp(widthY / 2);
    int64_t wideX = RoundHalfUp((widthX + 1) / 2), wideY = RoundHalfUp((widthY + 1) / 2);
    if (dx < 0) {
        wideY = -wideY;
        narrowY = -narrowY;
    }
    if (dy < 0) {
        std::swap(narrowX, wideX);
        std::swap(narrowY, wideY);
        wideX = -wideX;
        narrowX = -narrowX;
    }
    const int64_t px[4] = {x0 - narrowX, x0 + wideX, x1 + wideX, x1 - narrowX};
    const int64_t py[4] = {y0 + narrowY, y0 - wideY, y1 - wideY, y1 + narrowY};
    FillQuad(dst, px, py, colour);
}

}  // namespace

bool DrawLine(Surface& dst, int x0, int y0, int x1, int y1, const Pen& pen) {
    if (dst.IsNull()) return false;
    if (pen.null) return true;
    const int width = std::clamp(pen.width, 1, 5);
    if (width == 1)
        ThinLine(dst, x0, y0, x1, y1, pen.colour);
    else
        WideLine(dst, x0, y0, x1, y1, width, pen.colour);
    return true;
}

}  // namespace gc::raster

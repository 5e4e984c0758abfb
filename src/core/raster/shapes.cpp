// Rectangle, ellipse and rounded rectangle. A box (l, t, r, b) covers the pixels
// l..r-1 and t..b-1. Each shape is a region of those pixels; the pen's outline
// is the part of the region within the pen's width of its edge (4-neighbour
// distance, drawn inside the box), the brush fills the rest. With a null pen the
// brush fills the region of the box one pixel smaller on the right and bottom.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "raster/ops.h"
#include "raster/raster_detail.h"

namespace gc::raster {

namespace {

// Index into the corner ellipse of size c for index i of a side of length n: the
// first half of the ellipse, then its middle repeated, then its second half.
std::int64_t CornerIndex(std::int64_t i, std::int64_t n, std::int64_t c) {
    const std::int64_t half = c / 2;
    if (i < half) return i;
    if (i >= n - (c - half)) return i - (n - c);
    return c % 2 == 1 ? half : half - 1;
}

enum class Kind { Rectangle, Ellipse, RoundRect };

struct Shape {
    Kind kind;
    std::int64_t w, h;    // box size in pixels
    std::int64_t cw, ch;  // corner ellipse size (rounded rectangle)

    bool Has(std::int64_t i, std::int64_t j) const {
        if (i < 0 || j < 0 || i >= w || j >= h) return false;
        switch (kind) {
            case Kind::Ellipse:
                return detail::EllipseHas(w, h, i, j);
            case Kind::RoundRect:
                return detail::EllipseHas(cw, ch, CornerIndex(i, w, cw), CornerIndex(j, h, ch));
            case Kind::Rectangle:
                break;
        }
        return true;
    }
};

bool Draw(Surface& dst, const Rect& rawBox, Kind kind, std::int64_t cornerW, std::int64_t cornerH,
          const Pen& pen, const Brush& brush) {
    if (dst.IsNull()) return false;
    const Rect box = rawBox.Normalised();
    std::int64_t left = box.left, top = box.top;
    std::int64_t w = std::int64_t{box.right} - box.left;
    std::int64_t h = std::int64_t{box.bottom} - box.top;
    if (pen.null) {
        if (brush.null) return true;
        --w;
        --h;
    }
    if (w <= 0 || h <= 0) return true;
    const int penWidth = pen.null ? 0 : std::clamp(pen.width, 1, 5);
    const Shape shape{kind, w, h, std::clamp<std::int64_t>(cornerW, 1, w),
                      std::clamp<std::int64_t>(cornerH, 1, h)};

    // The visible part of the box, and a window around it wide enough for the
    // outline test of every visible pixel.
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + w, dst.Width());
    const std::int64_t y1 = std::min<std::int64_t>(top + h, dst.Height());
    if (x1 <= x0 || y1 <= y0) return true;
    const std::int64_t wx0 = std::max(x0 - penWidth, left), wy0 = std::max(y0 - penWidth, top);
    const std::int64_t wx1 = std::min(x1 + penWidth, left + w);
    const std::int64_t wy1 = std::min(y1 + penWidth, top + h);
    const std::int64_t ww = wx1 - wx0, wh = wy1 - wy0;

    // depth: 0 outside the region, otherwise 1 + the pixel's 4-neighbour distance
    // to the outside, capped at penWidth + 1 (anything deeper is interior).
    std::vector<std::uint8_t> depth(static_cast<std::size_t>(ww * wh));
    auto at = [&](std::int64_t x, std::int64_t y) -> std::uint8_t& {
        return depth[static_cast<std::size_t>((y - wy0) * ww + (x - wx0))];
    };
    auto get = [&](std::int64_t x, std::int64_t y) -> int {
        if (x < wx0 || y < wy0 || x >= wx1 || y >= wy1)
            return shape.Has(x - left, y - top) ? 255 : 0;
        return at(x, y);
    };
    for (std::int64_t y = wy0; y < wy1; ++y)
        for (std::int64_t x = wx0; x < wx1; ++x) at(x, y) = shape.Has(x - left, y - top) ? 255 : 0;
    for (int step = 1; step <= penWidth; ++step) {
        // Pixels still unlabelled next to a pixel of depth < step get depth step.
        std::vector<std::uint8_t> next = depth;
        for (std::int64_t y = wy0; y < wy1; ++y)
            for (std::int64_t x = wx0; x < wx1; ++x) {
                if (at(x, y) != 255) continue;
                const int lowest =
                    std::min({get(x - 1, y), get(x + 1, y), get(x, y - 1), get(x, y + 1)});
                if (lowest < step)
                    next[static_cast<std::size_t>((y - wy0) * ww + (x - wx0))] =
                        static_cast<std::uint8_t>(step);
            }
        depth.swap(next);
    }
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = x0; x < x1; ++x) {
            const int d = at(x, y);
            if (d == 0) continue;
            if (d == 255) {
                if (!brush.null)
                    dst.SetPixel(static_cast<int>(x), static_cast<int>(y), brush.colour);
            } else {
                dst.SetPixel(static_cast<int>(x), static_cast<int>(y), pen.colour);
            }
        }
    return true;
}

}  // namespace

bool DrawRectangle(Surface& dst, const Rect& box, const Pen& pen, const Brush& brush) {
    return Draw(dst, box, Kind::Rectangle, 1, 1, pen, brush);
}

bool DrawEllipse(Surface& dst, const Rect& box, const Pen& pen, const Brush& brush) {
    return Draw(dst, box, Kind::Ellipse, 1, 1, pen, brush);
}

bool DrawRoundRect(Surface& dst, const Rect& box, int cornerWidth, int cornerHeight, const Pen& pen,
                   const Brush& brush) {
    return Draw(dst, box, Kind::RoundRect, cornerWidth, cornerHeight, pen, brush);
}

}  // namespace gc::raster

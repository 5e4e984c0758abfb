// Rectangle, ellipse and rounded rectangle, as the platform's graphics layer
// draws them. A box (l, t, r, b) covers the pixels l..r-1 and t..b-1; an
// inverted box is normalised first.
//
// Rectangle: a width-1 pen draws the closed path through the box's outermost
// pixels (in a 1 by 1 box all four sides have zero length, so nothing); the
// brush fills inside that path, or with a null pen columns l..r-2 and rows
// t..b-2.
//
// Ellipse and rounded rectangle: the corner ellipse (the whole box for an
// ellipse; limited to the box) is walked a quarter at a time (EllipseWalk). A
// width-1 pen sets the walk's pixels in the four corners and the straight sides
// between them; the brush fills the elliptic region of the whole box, pen or no
// pen, and the outline is drawn over it. A corner 2 pixels or less across on
// either axis gives the rectangle.
//
// A pen wider than one pixel outlines inside the box: every pixel of the filled
// shape within the pen's width of its edge (4-neighbour distance). So does any
// pen on a box whose corner ellipse is too large to walk.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/raster/ops.h"
#include "core/raster/raster_detail.h"

namespace gc::raster {

namespace {

using std::int64_t;

enum class Kind { Rectangle, Rounded };

// Row (or column) of the corner ellipse for index i of a side of length n: the
// first half of the ellipse, its middle repeated along the straight side, then
// its second half.
int64_t CornerIndex(int64_t i, int64_t n, int64_t c) {
    if (i < c / 2) return i;
    if (i > n - c + c / 2) return i - (n - c);
    return c / 2;
}

// A normalised box of w by h pixels at (left, top) and its corner ellipse.
struct Figure {
    Kind kind;
    int64_t left, top, w, h;
    int64_t cw, ch;              // corner ellipse, 3 to w by 3 to h (not for Rectangle)
    std::vector<int64_t> inset;  // the corner ellipse's region rows, when walked

    bool Walked() const {
        return kind == Kind::Rectangle || std::max(cw, ch) <= detail::kMaxWalkedSide;
    }

    // The filled shape's columns [first, second) on box row j (empty when first >= second).
    std::pair<int64_t, int64_t> Span(int64_t j) const {
        if (kind == Kind::Rectangle) return {0, w};
        const int64_t k = CornerIndex(j, h, ch);
        const int64_t in = inset[static_cast<std::size_t>(std::max(k, ch - 1 - k) - ch / 2)];
        if (in < 0) return {0, 0};
        return {in, w - in};
    }

    bool Has(int64_t i, int64_t j) const {
        if (i < 0 || j < 0 || i >= w || j >= h) return false;
        if (kind == Kind::Rectangle) return true;
        if (Walked()) {
            const auto [first, last] = Span(j);
            return i >= first && i < last;
        }
        return detail::EllipseHas(cw, ch, CornerIndex(i, w, cw), CornerIndex(j, h, ch));
    }
};

class Painter {
  public:
    Painter(Surface& dst, const Figure& f) : dst_(dst), f_(f) {}

    // Box-relative pixel (i, j), and the run of columns [from, to) on row j.
    void Plot(int64_t i, int64_t j, Colour colour) { Run(j, i, i + 1, colour); }
    void Run(int64_t j, int64_t from, int64_t to, Colour colour) {
        const int64_t y = f_.top + j;
        if (y < 0 || y >= dst_.Height()) return;
        const int64_t x0 = std::max<int64_t>(f_.left + from, 0);
        const int64_t x1 = std::min<int64_t>(f_.left + to, dst_.Width());
        for (int64_t x = x0; x < x1; ++x)
            dst_.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
    // The box rows [first, last) that are on the surface.
    int64_t FirstRow() const { return std::clamp<int64_t>(-f_.top, 0, f_.h); }
    int64_t EndRow() const { return std::clamp<int64_t>(dst_.Height() - f_.top, 0, f_.h); }

  private:
    Surface& dst_;
    const Figure& f_;
};

void DrawRectangleExactly(Surface& dst, const Figure& f, const Pen& pen, const Brush& brush) {
    Painter paint(dst, f);
    if (!brush.null) {
        const int64_t from = pen.null ? 0 : 1, to = f.w - 1;
        for (int64_t j = std::max<int64_t>(paint.FirstRow(), from);
             j < std::min<int64_t>(paint.EndRow(), f.h - 1); ++j)
            paint.Run(j, from, to, brush.colour);
    }
    if (pen.null || (f.w == 1 && f.h == 1)) return;
    paint.Run(0, 0, f.w, pen.colour);
    paint.Run(f.h - 1, 0, f.w, pen.colour);
    for (int64_t j = std::max<int64_t>(paint.FirstRow(), 1);
         j < std::min<int64_t>(paint.EndRow(), f.h - 1); ++j) {
        paint.Plot(0, j, pen.colour);
        paint.Plot(f.w - 1, j, pen.colour);
    }
}

void DrawRoundedExactly(Surface& dst, const Figure& f, const Pen& pen, const Brush& brush) {
    Painter paint(dst, f);
    if (!brush.null)
        for (int64_t j = paint.FirstRow(); j < paint.EndRow(); ++j) {
            const auto [from, to] = f.Span(j);
            paint.Run(j, from, to, brush.colour);
        }
    if (pen.null) return;
    // The walk's quarter sits in the top-right corner; the other three mirror it.
    int64_t lastY = 0;
    detail::ForEachQuarterPixel(f.cw, f.ch, [&](int64_t x, int64_t y) {
        const int64_t i = f.w - f.cw + x, j = f.ch - 1 - y;
        paint.Plot(i, j, pen.colour);
        paint.Plot(f.w - 1 - i, j, pen.colour);
        paint.Plot(i, f.h - 1 - j, pen.colour);
        paint.Plot(f.w - 1 - i, f.h - 1 - j, pen.colour);
        lastY = y;
    });
    // The straight sides join the quarters' ends: along the top and bottom from
    // the last pixels of the walk, down the sides from its first ones.
    const int64_t top = f.ch - 1 - lastY;
    paint.Run(top, f.cw - 1 - f.cw / 2, f.w - f.cw + f.cw / 2 + 1, pen.colour);
    paint.Run(f.h - 1 - top, f.cw - 1 - f.cw / 2, f.w - f.cw + f.cw / 2 + 1, pen.colour);
    for (int64_t j = std::max(paint.FirstRow(), f.ch - 1 - f.ch / 2);
         j < std::min(paint.EndRow(), f.h - f.ch + f.ch / 2 + 1); ++j) {
        paint.Plot(0, j, pen.colour);
        paint.Plot(f.w - 1, j, pen.colour);
    }
}

// The outline as the pixels of the filled shape within penWidth (0 to 5) of its
// edge, the rest brushed.
void DrawByDepth(Surface& dst, const Figure& f, int penWidth, const Pen& pen, const Brush& brush) {
    const int64_t left = f.left, top = f.top;
    // The visible part of the box, and a window around it wide enough for the
    // outline test of every visible pixel.
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(left + f.w, dst.Width());
    const int64_t y1 = std::min<int64_t>(top + f.h, dst.Height());
    if (x1 <= x0 || y1 <= y0) return;
    const int64_t wx0 = std::max(x0 - penWidth, left), wy0 = std::max(y0 - penWidth, top);
    const int64_t wx1 = std::min(x1 + penWidth, left + f.w);
    const int64_t wy1 = std::min(y1 + penWidth, top + f.h);
    const int64_t ww = wx1 - wx0, wh = wy1 - wy0;

    // depth: 0 outside the shape, otherwise 1 + the pixel's 4-neighbour distance
    // to the outside, capped at penWidth + 1 (anything deeper is interior).
    std::vector<std::uint8_t> depth(static_cast<std::size_t>(ww * wh));
    auto at = [&](int64_t x, int64_t y) -> std::uint8_t& {
        return depth[static_cast<std::size_t>((y - wy0) * ww + (x - wx0))];
    };
    auto get = [&](int64_t x, int64_t y) -> int {
        if (x < wx0 || y < wy0 || x >= wx1 || y >= wy1) return f.Has(x - left, y - top) ? 255 : 0;
        return at(x, y);
    };
    for (int64_t y = wy0; y < wy1; ++y)
        for (int64_t x = wx0; x < wx1; ++x) at(x, y) = f.Has(x - left, y - top) ? 255 : 0;
    for (int step = 1; step <= penWidth; ++step) {
        // Pixels still unlabelled next to a pixel of depth < step get depth step.
        std::vector<std::uint8_t> next = depth;
        for (int64_t y = wy0; y < wy1; ++y)
            for (int64_t x = wx0; x < wx1; ++x) {
                if (at(x, y) != 255) continue;
                const int lowest =
                    std::min({get(x - 1, y), get(x + 1, y), get(x, y - 1), get(x, y + 1)});
                if (lowest < step)
                    next[static_cast<std::size_t>((y - wy0) * ww + (x - wx0))] =
                        static_cast<std::uint8_t>(step);
            }
        depth.swap(next);
    }
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) {
            const int d = at(x, y);
            if (d == 0) continue;
            if (d == 255) {
                if (!brush.null)
                    dst.SetPixel(static_cast<int>(x), static_cast<int>(y), brush.colour);
            } else {
                dst.SetPixel(static_cast<int>(x), static_cast<int>(y), pen.colour);
            }
        }
}

bool Draw(Surface& dst, const Rect& rawBox, Kind kind, int64_t cornerW, int64_t cornerH,
          const Pen& pen, const Brush& brush) {
    if (dst.IsNull()) return false;
    if (pen.null && brush.null) return true;
    const Rect box = rawBox.Normalised();
    Figure f{kind, box.left, box.top, int64_t{box.right} - box.left, int64_t{box.bottom} - box.top,
             0,    0,        {}};
    if (f.w <= 0 || f.h <= 0) return true;
    if (kind != Kind::Rectangle) {
        f.cw = std::min(f.w, std::abs(cornerW));
        f.ch = std::min(f.h, std::abs(cornerH));
        if (f.cw <= 2 || f.ch <= 2) f.kind = Kind::Rectangle;
    }
    if (f.kind != Kind::Rectangle && f.Walked()) f.inset = detail::EllipseRegionInsets(f.cw, f.ch);

    const int penWidth = pen.null ? 0 : std::clamp(pen.width, 1, 5);
    if (penWidth > 1 || !f.Walked())
        DrawByDepth(dst, f, penWidth, pen, brush);
    else if (f.kind == Kind::Rectangle)
        DrawRectangleExactly(dst, f, pen, brush);
    else
        DrawRoundedExactly(dst, f, pen, brush);
    return true;
}

}  // namespace

bool DrawRectangle(Surface& dst, const Rect& box, const Pen& pen, const Brush& brush) {
    return Draw(dst, box, Kind::Rectangle, 0, 0, pen, brush);
}

bool DrawEllipse(Surface& dst, const Rect& box, const Pen& pen, const Brush& brush) {
    const Rect b = box.Normalised();
    return Draw(dst, box, Kind::Rounded, int64_t{b.right} - b.left, int64_t{b.bottom} - b.top, pen,
                brush);
}

bool DrawRoundRect(Surface& dst, const Rect& box, int cornerWidth, int cornerHeight, const Pen& pen,
                   const Brush& brush) {
    return Draw(dst, box, Kind::Rounded, cornerWidth, cornerHeight, pen, brush);
}

}  // namespace gc::raster

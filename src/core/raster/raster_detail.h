// Helpers shared by the raster operations' sources; not part of the public interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/raster/ops.h"

namespace gc::raster::detail {

inline std::uint8_t Combine(std::uint8_t dst, std::uint8_t src, Rop rop) {
    switch (rop) {
        case Rop::And:
            return dst & src;
        case Rop::Or:
            return dst | src;
        case Rop::Copy:
            break;
    }
    return src;
}

inline bool Combine(bool dst, bool src, Rop rop) {
    switch (rop) {
        case Rop::And:
            return dst && src;
        case Rop::Or:
            return dst || src;
        case Rop::Copy:
            break;
    }
    return src;
}

inline void PutPixel(std::uint8_t* p, Colour c, Rop rop) {
    p[0] = Combine(p[0], static_cast<std::uint8_t>(BlueOf(c)), rop);
    p[1] = Combine(p[1], static_cast<std::uint8_t>(GreenOf(c)), rop);
    p[2] = Combine(p[2], static_cast<std::uint8_t>(RedOf(c)), rop);
}

inline Colour ReadPixel(const std::uint8_t* p) { return Rgb(p[2], p[1], p[0]); }

// The part of a block copy that lies inside both buffers, along one axis: the
// offsets i in [first, last) with 0 <= d + i < dSize and 0 <= s + i < sSize.
// Computed in 64 bits so that no coordinate or extent can overflow.
struct Span {
    int first = 0;
    int last = 0;
    bool Empty() const { return last <= first; }
};

inline Span ClipSpan(int d, int s, int extent, int dSize, int sSize) {
    const std::int64_t lo = std::max<std::int64_t>({0, -std::int64_t{d}, -std::int64_t{s}});
    const std::int64_t hi =
        std::min<std::int64_t>({extent, std::int64_t{dSize} - d, std::int64_t{sSize} - s});
    if (hi <= lo) return {};
    return {static_cast<int>(lo), static_cast<int>(hi)};
}

// The rectangle clipped to a buffer of the given size (empty when nothing is left).
inline Rect ClipRect(const Rect& r, int width, int height) {
    return r.Intersected(Rect{0, 0, width, height});
}

__extension__ typedef unsigned __int128 UWide;

// The ellipse of a w by h pixel box, with (i, j) counted from its top-left
// pixel, by geometry: in doubled coordinates pixel centres sit at 2i + 1 and the
// ellipse is centred at (w, h), passing through the centres of the outermost
// pixels. A pixel belongs when the middle of its vertical or its horizontal edge
// nearer the centre lies inside the ellipse (or it sits on a central row or
// column). Only for boxes too large for EllipseWalk; it works for any size.
inline bool EllipseHas(std::int64_t w, std::int64_t h, std::int64_t i, std::int64_t j) {
    const std::uint64_t a = static_cast<std::uint64_t>(w - 1);
    const std::uint64_t b = static_cast<std::uint64_t>(h - 1);
    const std::int64_t sx = 2 * i + 1 - w;
    const std::int64_t sy = 2 * j + 1 - h;
    const std::uint64_t dx = static_cast<std::uint64_t>(sx < 0 ? -sx : sx);
    const std::uint64_t dy = static_cast<std::uint64_t>(sy < 0 ? -sy : sy);
    if (dx > a || dy > b) return false;
    if (dx <= 1 || dy <= 1) return true;
    // (dx - 1, dy) inside: (dx-1)^2 b^2 <= a^2 (b^2 - dy^2), and the same with the
    // axes swapped. All factors are below 2^32, so the products fit in 128 bits.
    const UWide aa = UWide(a) * a, bb = UWide(b) * b;
    const UWide ex = UWide(dx - 1) * (dx - 1), ey = UWide(dy - 1) * (dy - 1);
    return ex * bb <= aa * (bb - UWide(dy) * dy) || ey * aa <= bb * (aa - UWide(dx) * dx);
}

// Largest side of an ellipse drawn by EllipseWalk; it keeps every term of the
// walk far inside 64 bits, and the walk's length (about half the sum of the
// sides) small.
constexpr std::int64_t kMaxWalkedSide = std::int64_t{1} << 16;

// The platform's walk along one quarter of the ellipse of a w by h box (both 2
// to kMaxWalkedSide): an error-term rasterisation in whole numbers that steps
// x, y or both at once. Each Step() reports whether x and y move, from the
// error before the step.
class EllipseWalk {
  public:
    struct Move {
        bool x;
        bool y;
    };

    EllipseWalk(std::int64_t w, std::int64_t h) {
        const std::int64_t a = w - 1, b = h - 1;
        asq_ = 8 * a * a;
        bsq_ = 8 * b * b;
        dx_ = 4 * b * b * (1 - a);
        dy_ = 4 * a * a * (1 + b % 2);
        err_ = dx_ + dy_ + a * a * (b % 2);
    }

    Move Step() {
        const std::int64_t e2 = 2 * err_;
        const Move move{e2 >= dx_, e2 <= dy_};
        if (move.x) err_ += dx_ += bsq_;
        if (move.y) err_ += dy_ += asq_;
        return move;
    }

  private:
    std::int64_t asq_, bsq_, dx_, dy_, err_;
};

// The outline of the w by h ellipse in its top-right quarter: visit(x, y) for
// each pixel of the walk, x counted from the box's left and y upwards from the
// middle row h / 2 (so the box row is h - 1 - y). It starts at the right end of
// the middle row and ends on column w / 2.
template <typename Visit>
void ForEachQuarterPixel(std::int64_t w, std::int64_t h, Visit visit) {
    EllipseWalk walk(w, h);
    std::int64_t x = w - 1, y = h / 2;
    while (x >= w / 2) {
        visit(x, y);
        const EllipseWalk::Move move = walk.Step();
        if (!move.x && !move.y) break;  // cannot happen; keeps the loop finite
        x -= move.x;
        y += move.y;
    }
}

// The rows of the filled w by h ellipse region (both 2 to kMaxWalkedSide), as
// the platform makes elliptic regions: row k of the box covers columns
// inset[d] to w - 1 - inset[d], where d = max(k, h - 1 - k) - h / 2; an inset of
// -1 marks a row the walk leaves empty (in narrow, tall ellipses it ends before
// the top and bottom rows).
inline std::vector<std::int64_t> EllipseRegionInsets(std::int64_t w, std::int64_t h) {
    std::vector<std::int64_t> inset(static_cast<std::size_t>(h - h / 2), -1);
    inset[0] = 0;
    EllipseWalk walk(w, h);
    std::int64_t x = 0, y = h / 2;
    while (x <= w / 2 && y < h - 1) {
        const EllipseWalk::Move move = walk.Step();
        if (!move.x && !move.y) break;  // cannot happen; keeps the loop finite
        x += move.x;
        if (move.y && ++y < h) inset[static_cast<std::size_t>(y - h / 2)] = x;
    }
    return inset;
}

}  // namespace gc::raster::detail

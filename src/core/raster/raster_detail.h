// Helpers shared by the raster operations' sources; not part of the public interface.
#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/ops.h"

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

}  // namespace gc::raster::detail

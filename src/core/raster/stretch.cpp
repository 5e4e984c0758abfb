// Stretches with nearest pixels or area averaging. Along each axis the k-th
// pixel of a rectangle with origin o and extent e is o + k for e > 0 and o - k
// for e < 0, so (31, 0, -32, 32) runs from column 31 down to column 0. Only the
// destination pixels inside the destination surface are computed, and source
// pixels outside the source contribute nothing (a destination pixel with no
// source under it is left as it was).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/raster/ops.h"
#include "core/raster/raster_detail.h"

namespace gc::raster {

namespace {

__extension__ typedef unsigned __int128 Wide;

// One axis of a stretch: the destination pixels inside the surface and, for each,
// which source pixels lie under it.
struct Axis {
    std::int64_t dOrigin, dSign, dCount;  // destination rectangle
    std::int64_t sOrigin, sSign, sCount;  // source rectangle
    std::int64_t dSize, sSize;            // surface sides

    // Rectangle index of a surface coordinate, or -1 outside the rectangle.
    std::int64_t DestIndex(std::int64_t v) const {
        const std::int64_t k = (v - dOrigin) * dSign;
        return k >= 0 && k < dCount ? k : -1;
    }
    std::int64_t SourceCoord(std::int64_t k) const { return sOrigin + k * sSign; }
    bool SourceInside(std::int64_t k) const {
        const std::int64_t v = SourceCoord(k);
        return v >= 0 && v < sSize;
    }
    // Source index under the centre of destination index m.
    std::int64_t Nearest(std::int64_t m) const {
        return static_cast<std::int64_t>((Wide(2 * m + 1) * Wide(sCount)) / Wide(2 * dCount));
    }
};

Axis MakeAxis(int d, int dw, int s, int sw, int dSize, int sSize) {
    return {d,
            dw < 0 ? -1 : 1,
            std::llabs(std::int64_t{dw}),
            s,
            sw < 0 ? -1 : 1,
            std::llabs(std::int64_t{sw}),
            dSize,
            sSize};
}

// Source pixels under destination index m with their coverage, in units where a
// source pixel is dCount long and a destination pixel sCount long (integers).
struct Cover {
    std::int64_t k;
    std::int64_t weight;
};

void Coverage(const Axis& a, std::int64_t m, std::vector<Cover>& out) {
    out.clear();
    const Wide lo = Wide(m) * Wide(a.sCount);
    const Wide hi = lo + Wide(a.sCount);
    std::int64_t first = static_cast<std::int64_t>(lo / Wide(a.dCount));
    std::int64_t last = static_cast<std::int64_t>((hi - 1) / Wide(a.dCount));  // inclusive
    // Keep to the source pixels that exist: the rectangle indices whose coordinate
    // is inside the source surface form one range.
    std::int64_t inLo, inHi;
    if (a.sSign > 0) {
        inLo = -a.sOrigin;
        inHi = a.sSize - 1 - a.sOrigin;
    } else {
        inLo = a.sOrigin - (a.sSize - 1);
        inHi = a.sOrigin;
    }
    first = std::max(first, inLo);
    last = std::min(last, inHi);
    for (std::int64_t k = first; k <= last; ++k) {
        const Wide pLo = Wide(k) * Wide(a.dCount);
        const Wide pHi = pLo + Wide(a.dCount);
        const Wide oLo = pLo > lo ? pLo : lo;
        const Wide oHi = pHi < hi ? pHi : hi;
        if (oHi > oLo) out.push_back({k, static_cast<std::int64_t>(oHi - oLo)});
    }
}

// Destination surface coordinates [first, last) that fall in the rectangle.
void DestRange(const Axis& a, std::int64_t& first, std::int64_t& last) {
    std::int64_t lo, hi;  // inclusive rectangle coordinates
    if (a.dSign > 0) {
        lo = a.dOrigin;
        hi = a.dOrigin + a.dCount - 1;
    } else {
        lo = a.dOrigin - a.dCount + 1;
        hi = a.dOrigin;
    }
    first = std::max<std::int64_t>(lo, 0);
    last = std::min<std::int64_t>(hi + 1, a.dSize);
}

void StretchNearest(Surface& dst, const Surface& src, const Axis& ax, const Axis& ay) {
    std::int64_t x0, x1, y0, y1;
    DestRange(ax, x0, x1);
    DestRange(ay, y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<int> column(static_cast<std::size_t>(x1 - x0), -1);
    for (std::int64_t x = x0; x < x1; ++x) {
        const std::int64_t k = ax.Nearest(ax.DestIndex(x));
        if (ax.SourceInside(k)) column[x - x0] = static_cast<int>(ax.SourceCoord(k));
    }
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::int64_t k = ay.Nearest(ay.DestIndex(y));
        if (!ay.SourceInside(k)) continue;
        const std::uint8_t* in = src.Row(static_cast<int>(ay.SourceCoord(k)));
        std::uint8_t* out = dst.Row(static_cast<int>(y));
        for (std::int64_t x = x0; x < x1; ++x) {
            const int sxp = column[x - x0];
            if (sxp < 0) continue;
            out[3 * x] = in[3 * sxp];
            out[3 * x + 1] = in[3 * sxp + 1];
            out[3 * x + 2] = in[3 * sxp + 2];
        }
    }
}

void StretchAverage(Surface& dst, const Surface& src, const Axis& ax, const Axis& ay) {
    std::int64_t x0, x1, y0, y1;
    DestRange(ax, x0, x1);
    DestRange(ay, y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<std::vector<Cover>> columns(static_cast<std::size_t>(x1 - x0));
    for (std::int64_t x = x0; x < x1; ++x) Coverage(ax, ax.DestIndex(x), columns[x - x0]);
    std::vector<Cover> rows;
    for (std::int64_t y = y0; y < y1; ++y) {
        Coverage(ay, ay.DestIndex(y), rows);
        if (rows.empty()) continue;
        std::uint8_t* out = dst.Row(static_cast<int>(y));
        for (std::int64_t x = x0; x < x1; ++x) {
            const std::vector<Cover>& cols = columns[x - x0];
            if (cols.empty()) continue;
            Wide sum[3] = {0, 0, 0};
            Wide total = 0;
            for (const Cover& r : rows) {
                const std::uint8_t* in = src.Row(static_cast<int>(ay.SourceCoord(r.k)));
                for (const Cover& c : cols) {
                    const Wide w = Wide(r.weight) * Wide(c.weight);
                    const std::uint8_t* p = in + 3 * ax.SourceCoord(c.k);
                    for (int b = 0; b < 3; ++b) sum[b] += w * p[b];
                    total += w;
                }
            }
            for (int b = 0; b < 3; ++b)
                out[3 * x + b] = static_cast<std::uint8_t>((sum[b] + total / 2) / total);
        }
    }
}

}  // namespace

bool StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh, StretchMode mode) {
    if (dst.IsNull() || src.IsNull()) return false;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return true;
    const Axis ax = MakeAxis(dx, dw, sx, sw, dst.Width(), src.Width());
    const Axis ay = MakeAxis(dy, dh, sy, sh, dst.Height(), src.Height());
    // Within one surface, read from a copy so that no pixel is read after it was written.
    std::optional<Surface> copy;
    if (&dst == &src) copy.emplace(src);
    const Surface& from = copy ? *copy : src;
    if (mode == StretchMode::Nearest)
        StretchNearest(dst, from, ax, ay);
    else
        StretchAverage(dst, from, ax, ay);
    return true;
}

}  // namespace gc::raster

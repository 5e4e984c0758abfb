/*
 * Carries out the small picture effects, leaving flips, inversion and colour matching to the
 * raster and reduce helpers and choosing pixels itself for blocks and checkerboards. Inverting and
 * replacing share FlattenOntoColor, which swaps one colour within a rectangle. PixelateBlockSize
 * turns typed text into a size of at least 1, the least PixelateRect accepts.
 */
#include "core/effects/simple_effects.h"

#include <algorithm>
#include <cmath>

#include "core/canvas/typed_number.h"
#include "core/reduce/reduce.h"

namespace gc {

Colour InverseKey() {
    const RgbParts key = SplitRGB(TransparentKey);
    return raster::Rgb(255 - key.red, 255 - key.green, 255 - key.blue);
}

void FlipHorizontal(Canvas& canvas) {
    // The source starts at the last row with a negative height, so row 0 takes row 31.
    raster::StretchBlt(canvas, 0, 0, kCanvasSide, kCanvasSide, canvas, 0, kCanvasSide - 1,
                       kCanvasSide, -kCanvasSide, raster::StretchMode::Nearest);
}

void FlipVertical(Canvas& canvas) {
    raster::StretchBlt(canvas, 0, 0, kCanvasSide, kCanvasSide, canvas, kCanvasSide - 1, 0,
                       -kCanvasSide, kCanvasSide, raster::StretchMode::Nearest);
}

void InvertColours(Canvas& canvas, const Rect& rect) {
    raster::InvertRect(canvas, rect);
    FlattenOntoColor(canvas, rect.left, rect.top, rect.Width(), rect.Height(), InverseKey(),
                     TransparentKey, canvas);
}

void ReplaceColor(Canvas& canvas, const Rect& rect, Colour from, Colour to) {
    FlattenOntoColor(canvas, rect.left, rect.top, rect.Width(), rect.Height(), from, to, canvas);
}

bool ConvertTo(Canvas& canvas, int depth) { return ReduceToTableColours(canvas, depth); }

std::optional<std::int32_t> PixelateBlockSize(std::string_view answer) {
    const double value = ReadLeadingNumber(answer);
    // Written as a negation so that NaN is refused too.
    if (!(value > 0)) return std::nullopt;
    const auto size = RoundToInt32(value);
    // An answer of 0.4 passes the test above but rounds to 0.
    if (!size || *size < 1) return std::nullopt;
    return size;
}

bool PixelateRect(const raster::Surface& source, int width, int height, std::int32_t blockSize,
                  raster::Surface& destination) {
    if (blockSize < 1 || source.IsNull()) return false;
    // Built apart and copied once complete, so that no block samples a pixel already replaced when
    // source and destination are the same.
    raster::Surface temp(width, height);
    if (temp.IsNull()) return false;
    // A block at least as large as the area is one block; this also keeps the
    // steps below from overflowing.
    const int n = std::min(blockSize, std::max(width, height));
    for (int x = 0; x < width; x += n)
        for (int y = 0; y < height; y += n)
            if (source.Contains(x, y))
                raster::FillRect(temp, Rect{x, y, x + n, y + n}, source.GetPixel(x, y));
    return raster::BitBlt(destination, 0, 0, width, height, temp, 0, 0);
}

bool ShadeRect(raster::Surface& surface, int x, int y, int width, int height, Colour key,
               Colour highlight) {
    if (width <= 0 || height <= 0 || surface.IsNull()) return false;
    const Rect box = Rect{x, y, x + width, y + height}.Intersected(surface.Bounds());
    for (int row = box.top; row < box.bottom; ++row)
        for (int col = box.left; col < box.right; ++col) {
            // Parity counts from the rectangle's own corner, not the clipped box, so clipping does
            // not shift the pattern: with x = -1 and row equal to y, column 0 is skipped and
            // column 1 shaded.
            if ((std::int64_t{col} - x + row - y) % 2 != 0) continue;
            if (raster::Rgb24(surface.GetPixel(col, row)) == raster::Rgb24(key)) continue;
            surface.SetPixel(col, row, highlight);
        }
    return true;
}

}  // namespace gc

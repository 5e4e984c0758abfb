/*
 * Turns a canvas into 32-bit pixels with alpha in the top byte, and scales such pictures.
 * PictureOfCanvas makes the key transparent; ScalePicture then chooses between
 * EnlargeByWholePixels, which copies source pixels, and ShrinkByArea, which averages them with the
 * weights AxisSpans gives for each axis. The averages are summed in whole numbers and rounded only
 * once, at the end.
 */
#include "core/canvas/sized_picture.h"

#include <algorithm>

namespace gc {

ArgbPicture PictureOfCanvas(const Canvas& canvas, Colour key) {
    ArgbPicture picture{canvas.Width(), canvas.Height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = raster::Rgb24(canvas.GetPixel(x, y));
            if (c == raster::Rgb24(key)) {
                picture.pixels.push_back(0);
                continue;
            }
            picture.pixels.push_back(0xFF000000u |
                                     (static_cast<std::uint32_t>(raster::RedOf(c)) << 16) |
                                     (static_cast<std::uint32_t>(raster::GreenOf(c)) << 8) |
                                     static_cast<std::uint32_t>(raster::BlueOf(c)));
        }
    }
    return picture;
}

namespace {

// The source cells one destination pixel of an axis covers, and how much of
// each, in units of 1 / size of a cell: pixel i spans [i * cells, (i + 1) *
// cells) and cell c spans [c * size, (c + 1) * size), so the weights add up to
// cells.
struct Span {
    int first = 0;
    std::vector<std::uint64_t> weights;
};

// For 3 cells over 2 pixels, pixel 0 spans [0, 3) and cells are 2 units wide, so it takes cell 0
// with weight 2 and cell 1 with weight 1; pixel 1 starts at cell 3 / 2 = 1 and takes weights 1 and
// 2. Size must be above zero.
std::vector<Span> AxisSpans(int cells, int size) {
    std::vector<Span> spans(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const std::int64_t from = std::int64_t{i} * cells, to = std::int64_t{i + 1} * cells;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(from / size);
        for (std::int64_t c = span.first; c * size < to; ++c) {
            span.weights.push_back(static_cast<std::uint64_t>(std::min(to, (c + 1) * size) -
                                                              std::max(from, c * size)));
        }
    }
    return spans;
}

// a / b rounded half up, for b > 0.
std::uint64_t DivideHalfUp(std::uint64_t a, std::uint64_t b) { return (2 * a + b) / (2 * b); }

// Checked before anything is allocated or divided, since the sizes serve as divisors; on false the
// callers return an empty picture.
bool Drawable(const ArgbPicture& source, int width, int height) {
    return width >= 1 && height >= 1 && source.width >= 1 && source.height >= 1;
}

// The vector starts as zeros, which ShrinkByArea relies on for the pixels it skips.
ArgbPicture Blank(int width, int height) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(height))};
}

}  // namespace

ArgbPicture EnlargeByWholePixels(const ArgbPicture& source, int width, int height) {
    if (!Drawable(source, width, height)) return {};
    ArgbPicture out = Blank(width, height);
    // The choice of columns is the same for every row, so it is worked out once.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = ScaleCoordinate(x, width, source.width);
    auto to = out.pixels.begin();
    for (int y = 0; y < height; ++y) {
        const int sy = ScaleCoordinate(y, height, source.height);
        for (const int sx : columns) *to++ = source.At(sx, sy);
    }
    return out;
}

ArgbPicture ShrinkByArea(const ArgbPicture& source, int width, int height, AlphaRule rule) {
    if (!Drawable(source, width, height)) return {};
    ArgbPicture out = Blank(width, height);
    const std::vector<Span> columns = AxisSpans(source.width, width);
    const std::vector<Span> rows = AxisSpans(source.height, height);
    // The area of one destination pixel in these units.
    const auto area =
        static_cast<std::uint64_t>(source.width) * static_cast<std::uint64_t>(source.height);
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const int sy = row.first + static_cast<int>(j);
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const std::uint32_t p = source.At(column.first + static_cast<int>(i), sy);
                    // Weighting by alpha as well as area keeps the colour of transparent cells out
                    // of the sums.
                    const std::uint64_t wa = row.weights[j] * column.weights[i] * ArgbAlpha(p);
                    alpha += wa;
                    red += wa * ((p >> 16) & 0xFF);
                    green += wa * ((p >> 8) & 0xFF);
                    blue += wa * (p & 0xFF);
                }
            }
            // Coverage keeps partial alpha; otherwise the pixel is opaque only when more than half
            // covered. Shrinking 2 by 2 cells to one pixel makes area 4: three opaque cells sum to
            // 765, giving 191 by Coverage or else 255, while two sum to 510, exactly half, giving
            // 128 or 0.
            const std::uint64_t a = rule == AlphaRule::Coverage ? DivideHalfUp(alpha, area)
                                    : 2 * alpha <= 255 * area   ? 0
                                                                : 255;
            if (a == 0) continue;  // stays 0: transparent black
            // Dividing by the alpha sum, not the area, keeps the colour from darkening at edges:
            // one opaque cell of red 200 among three transparent ones still gives 200. The sum is
            // above zero here, as a zero sum makes a zero under either rule.
            const auto mean = [alpha](std::uint64_t sum) {
                return static_cast<std::uint32_t>(DivideHalfUp(sum, alpha));
            };
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] = (static_cast<std::uint32_t>(a) << 24) |
                                                      (mean(red) << 16) | (mean(green) << 8) |
                                                      mean(blue);
        }
    }
    return out;
}

ArgbPicture ScalePicture(const ArgbPicture& source, int width, int height, AlphaRule rule) {
    // One smaller side is enough to go to ShrinkByArea, whose spans also work on an axis that
    // grows. When enlarging, rule has no effect, as alpha is copied with the pixel.
    if (width >= source.width && height >= source.height)
        return EnlargeByWholePixels(source, width, height);
    return ShrinkByArea(source, width, height, rule);
}

}  // namespace gc

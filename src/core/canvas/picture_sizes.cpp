#include "core/canvas/picture_sizes.h"

#include <algorithm>

namespace gc {

namespace {

AlphaPicture Blank(int width, int height) {
    AlphaPicture out;
    out.width = width;
    out.height = height;
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.colour.assign(pixels, 0);
    out.alpha.assign(pixels, 0);
    return out;
}

// The cells one destination pixel of an axis covers, and how much of each, in
// units of 1 / size of a cell: pixel i spans [i * cells, (i + 1) * cells) and
// cell c spans [c * size, (c + 1) * size), so the weights add up to cells.
struct Span {
    int first = 0;
    std::vector<std::int64_t> weights;
};

std::vector<Span> AxisSpans(int cells, int size) {
    std::vector<Span> spans(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const std::int64_t from = std::int64_t{i} * cells, to = std::int64_t{i + 1} * cells;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(from / size);
        for (std::int64_t c = span.first; c * size < to; ++c) {
            span.weights.push_back(std::min(to, (c + 1) * size) - std::max(from, c * size));
        }
    }
    return spans;
}

// a / b rounded half up, for a >= 0 and b > 0.
std::int64_t DivideHalfUp(std::int64_t a, std::int64_t b) { return (2 * a + b) / (2 * b); }

}  // namespace

AlphaPicture EnlargeByWholePixels(const raster::Surface& picture, Colour key, int width,
                                  int height) {
    if (picture.IsNull() || width < 1 || height < 1) return {};
    AlphaPicture out = Blank(width, height);
    const std::int64_t w = picture.Width(), h = picture.Height();
    for (int y = 0; y < height; ++y) {
        const int cy = static_cast<int>(y * h / height);
        for (int x = 0; x < width; ++x) {
            const Colour c = raster::Rgb24(picture.GetPixel(static_cast<int>(x * w / width), cy));
            if (c == raster::Rgb24(key)) continue;
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x);
            out.colour[i] = c;
            out.alpha[i] = 255;
        }
    }
    return out;
}

AlphaPicture ShrinkByArea(const raster::Surface& picture, Colour key, int width, int height,
                          AlphaRule rule) {
    if (picture.IsNull() || width < 1 || height < 1) return {};
    AlphaPicture out = Blank(width, height);
    const std::vector<Span> columns = AxisSpans(picture.Width(), width);
    const std::vector<Span> rows = AxisSpans(picture.Height(), height);
    const std::int64_t total = std::int64_t{picture.Width()} * picture.Height();
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            std::int64_t opaque = 0, red = 0, green = 0, blue = 0;
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const int cy = row.first + static_cast<int>(j);
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const Colour c =
                        raster::Rgb24(picture.GetPixel(column.first + static_cast<int>(i), cy));
                    if (c == raster::Rgb24(key)) continue;
                    const std::int64_t weight = row.weights[j] * column.weights[i];
                    opaque += weight;
                    red += weight * raster::RedOf(c);
                    green += weight * raster::GreenOf(c);
                    blue += weight * raster::BlueOf(c);
                }
            }
            const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x);
            const std::int64_t alpha = rule == AlphaRule::Coverage
                                           ? DivideHalfUp(opaque * 255, total)
                                           : (2 * (total - opaque) >= total ? 0 : 255);
            if (alpha == 0) continue;
            out.alpha[at] = static_cast<std::uint8_t>(alpha);
            out.colour[at] = raster::Rgb(static_cast<int>(DivideHalfUp(red, opaque)),
                                         static_cast<int>(DivideHalfUp(green, opaque)),
                                         static_cast<int>(DivideHalfUp(blue, opaque)));
        }
    }
    return out;
}

AlphaPicture ScalePicture(const raster::Surface& picture, Colour key, int side, AlphaRule rule) {
    if (side >= picture.Width() && side >= picture.Height())
        return EnlargeByWholePixels(picture, key, side, side);
    return ShrinkByArea(picture, key, side, side, rule);
}

}  // namespace gc

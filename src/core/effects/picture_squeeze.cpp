#include "core/effects/picture_squeeze.h"

#include <algorithm>
#include <array>

namespace gc {

namespace {

constexpr int kSide = kCanvasSide;

// How the source spans [0, length) split into kSide cells. Lengths are in
// units of 1/kSide of a source pixel: cell i covers [i * length, (i + 1) *
// length) and source pixel p covers [kSide * p, kSide * p + kSide).
struct Span {
    std::int64_t first = 0;  // first source pixel under the cell
    std::int64_t last = 0;   // last source pixel under the cell
    std::int64_t firstWeight = 0;
    std::int64_t lastWeight = 0;  // 0 when first == last
};

std::array<Span, kSide> Spans(std::int64_t length) {
    std::array<Span, kSide> spans{};
    for (int i = 0; i < kSide; ++i) {
        const std::int64_t begin = i * length, end = (i + 1) * length;
        Span& s = spans[static_cast<std::size_t>(i)];
        s.first = begin / kSide;
        s.last = (end - 1) / kSide;
        if (s.first == s.last) {
            s.firstWeight = end - begin;
        } else {
            s.firstWeight = kSide * (s.first + 1) - begin;
            s.lastWeight = end - kSide * s.last;
        }
    }
    return spans;
}

struct Sum {
    std::uint64_t r = 0, g = 0, b = 0;
    void Add(std::uint32_t p, std::uint64_t weight) {
        r += weight * ((p >> 16) & 0xFF);
        g += weight * ((p >> 8) & 0xFF);
        b += weight * (p & 0xFF);
    }
};

}  // namespace

std::optional<Canvas> SqueezePicture(const PictureRows& picture, raster::Rect rect) {
    if (picture.width <= 0 || picture.height <= 0 || !picture.row) return std::nullopt;
    rect = rect.Normalised().Intersected({0, 0, picture.width, picture.height});
    if (rect.IsEmpty()) return std::nullopt;
    const std::int64_t w = rect.Width(), h = rect.Height();
    // Keeps each cell's sums inside 64 bits.
    if (w * h > (std::int64_t{1} << 54)) return std::nullopt;
    const auto columns = Spans(w);
    const auto rows = Spans(h);

    std::array<Sum, kSide * kSide> cells{};
    std::array<Sum, kSide> line{};
    int cellRow = 0;  // the first Canvas row the current source row may reach
    for (std::int64_t y = 0; y < h; ++y) {
        const std::uint32_t* px = picture.row(rect.top + static_cast<int>(y)) + rect.left;
        for (int i = 0; i < kSide; ++i) {
            const Span& s = columns[static_cast<std::size_t>(i)];
            Sum sum;
            sum.Add(px[s.first], static_cast<std::uint64_t>(s.firstWeight));
            if (s.last != s.first) {
                // Whole pixels, red and blue summed in one word: up to 256
                // pixels at a time the blue sum stays below bit 16.
                std::uint64_t r = 0, g = 0, b = 0;
                for (std::int64_t x = s.first + 1; x < s.last;) {
                    const std::int64_t end = std::min(s.last, x + 256);
                    std::uint32_t redBlue = 0, green = 0;
                    for (; x < end; ++x) {
                        redBlue += px[x] & 0x00FF00FFu;
                        green += px[x] & 0x0000FF00u;
                    }
                    r += redBlue >> 16;
                    g += green >> 8;
                    b += redBlue & 0xFFFFu;
                }
                sum.r += kSide * r;
                sum.g += kSide * g;
                sum.b += kSide * b;
                sum.Add(px[s.last], static_cast<std::uint64_t>(s.lastWeight));
            }
            line[static_cast<std::size_t>(i)] = sum;
        }
        // The Canvas rows this source row lies under, with its share of each.
        while (rows[static_cast<std::size_t>(cellRow)].last < y) ++cellRow;
        for (int j = cellRow; j < kSide && rows[static_cast<std::size_t>(j)].first <= y; ++j) {
            const Span& s = rows[static_cast<std::size_t>(j)];
            const std::uint64_t weight = static_cast<std::uint64_t>(
                y == s.first ? s.firstWeight : (y == s.last ? s.lastWeight : kSide));
            for (int i = 0; i < kSide; ++i) {
                Sum& cell = cells[static_cast<std::size_t>(kSide * j + i)];
                const Sum& from = line[static_cast<std::size_t>(i)];
                cell.r += weight * from.r;
                cell.g += weight * from.g;
                cell.b += weight * from.b;
            }
        }
    }
    Canvas canvas(kSide, kSide);
    const std::uint64_t total = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    auto mean = [total](std::uint64_t v) { return static_cast<int>((v + total / 2) / total); };
    for (int j = 0; j < kSide; ++j) {
        for (int i = 0; i < kSide; ++i) {
            const Sum& c = cells[static_cast<std::size_t>(kSide * j + i)];
            canvas.SetPixel(i, j, raster::Rgb(mean(c.r), mean(c.g), mean(c.b)));
        }
    }
    return canvas;
}

}  // namespace gc

#include "core/canvas/sized_picture.h"

#include <algorithm>

namespace gc {

ArgbPicture PictureOfCanvas(const Canvas& canvas) {
    ArgbPicture picture{canvas.Width(), canvas.Height(), {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) *
                           static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = canvas.GetPixel(x, y) & 0xFFFFFFu;
            if (c == TransparentKey) {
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

// The source cells under destination cell d of n cells over a source of m:
// in units of 1/n source cells, d spans [d * m, (d + 1) * m) and source cell
// i spans [i * n, (i + 1) * n).
struct Span {
    int first = 0;
    int last = 0;  // inclusive
};

Span Under(int d, int n, int m) {
    const long long from = static_cast<long long>(d) * m;
    const long long to = from + m;
    return {static_cast<int>(from / n), static_cast<int>((to - 1) / n)};
}

long long Overlap(int d, int i, int n, int m) {
    const long long from =
        std::max<long long>(static_cast<long long>(d) * m, static_cast<long long>(i) * n);
    const long long to =
        std::min<long long>(static_cast<long long>(d + 1) * m, static_cast<long long>(i + 1) * n);
    return to > from ? to - from : 0;
}

}  // namespace

ArgbPicture ScalePicture(const ArgbPicture& source, int width, int height) {
    ArgbPicture out{width, height, {}};
    if (width < 1 || height < 1 || source.width < 1 || source.height < 1) {
        out.width = out.height = 0;
        return out;
    }
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const int sw = source.width, sh = source.height;
    if (width >= sw && height >= sh) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out.pixels[static_cast<std::size_t>(y) * width + x] =
                    source.At(ScaleCoordinate(x, width, sw), ScaleCoordinate(y, height, sh));
            }
        }
        return out;
    }
    // The area of one destination cell in these units is sw * sh.
    const auto area = static_cast<std::uint64_t>(sw) * static_cast<std::uint64_t>(sh);
    for (int y = 0; y < height; ++y) {
        const Span rows = Under(y, height, sh);
        for (int x = 0; x < width; ++x) {
            const Span cols = Under(x, width, sw);
            std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            for (int j = rows.first; j <= rows.last; ++j) {
                const auto oy = static_cast<std::uint64_t>(Overlap(y, j, height, sh));
                for (int i = cols.first; i <= cols.last; ++i) {
                    const std::uint64_t weight =
                        oy * static_cast<std::uint64_t>(Overlap(x, i, width, sw));
                    const std::uint32_t p = source.At(i, j);
                    const std::uint64_t wa = weight * ArgbAlpha(p);
                    alpha += wa;
                    red += wa * ((p >> 16) & 0xFF);
                    green += wa * ((p >> 8) & 0xFF);
                    blue += wa * (p & 0xFF);
                }
            }
            if (alpha == 0) continue;  // stays 0: transparent black
            auto mean = [alpha](std::uint64_t sum) {
                return static_cast<std::uint32_t>((2 * sum + alpha) / (2 * alpha));
            };
            const auto a = static_cast<std::uint32_t>((2 * alpha + area) / (2 * area));
            out.pixels[static_cast<std::size_t>(y) * width + x] =
                (a << 24) | (mean(red) << 16) | (mean(green) << 8) | mean(blue);
        }
    }
    return out;
}

}  // namespace gc

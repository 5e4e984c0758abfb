// The import squeeze: a rectangle of a picture of any size to 32 by 32 by area
// averaging.
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/picture_squeeze.h"

namespace gc {
namespace {

using raster::Rgb;

// A picture held as rows of 0xAARRGGBB words.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t (*colour)(int x, int y)) : width(w), height(h) {
        pixels.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = colour(x, y);
        }
    }
    PictureRows Rows() const {
        return {width, height,
                [this](int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }};
    }
};

constexpr std::uint32_t Argb(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

TEST(SqueezePicture, AveragesWhatEachPixelCovers) {
    // Column x holds red 4x, row y green 4y.
    const Picture ramp(64, 64, [](int x, int y) { return Argb(4 * x, 4 * y, 99); });
    const auto whole = SqueezePicture(ramp.Rows(), {0, 0, 64, 64});
    ASSERT_TRUE(whole);
    // Each pixel covers 2 by 2: red (8i + 8i + 4) / 2 = 8i + 2.
    EXPECT_EQ(whole->GetPixel(0, 0), Rgb(2, 2, 99));
    EXPECT_EQ(whole->GetPixel(31, 5), Rgb(250, 42, 99));

    // A 64 by 32 rectangle is squeezed sideways only; nothing is cropped.
    const auto wide = SqueezePicture(ramp.Rows(), {0, 0, 64, 32});
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetPixel(31, 31), Rgb(250, 124, 99));

    // 32 by 32 is copied; 16 by 16 is enlarged by whole pixels.
    const auto same = SqueezePicture(ramp.Rows(), {10, 20, 42, 52});
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetPixel(3, 4), Rgb(52, 96, 99));
    const auto big = SqueezePicture(ramp.Rows(), {0, 0, 16, 16});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->GetPixel(5, 7), Rgb(8, 12, 99));

    // 48 to 32: cell 0 covers pixel 0 and half of pixel 1, cell 1 the rest of 1 and 2.
    const Picture stripes(48, 1, [](int x, int) { return Argb(x % 3 == 1 ? 255 : 0, 0, 0); });
    const auto odd = SqueezePicture(stripes.Rows(), {0, 0, 48, 1});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->GetPixel(0, 0), Rgb(85, 0, 0));  // (0 + 255 / 2) / 1.5
    EXPECT_EQ(odd->GetPixel(1, 0), Rgb(85, 0, 0));
}

TEST(SqueezePicture, RectanglesAreNormalisedAndClamped) {
    const Picture picture(120, 90, [](int x, int y) { return Argb(x, y, 0); });
    // Dragged from 100, 80 to 20, 10: the rectangle 20, 10 to 100, 80.
    const auto dragged = SqueezePicture(picture.Rows(), {100, 80, 20, 10});
    const auto normal = SqueezePicture(picture.Rows(), {20, 10, 100, 80});
    ASSERT_TRUE(dragged && normal);
    EXPECT_EQ(*dragged, *normal);
    // Reaching outside reads only the picture.
    EXPECT_EQ(*SqueezePicture(picture.Rows(), {-50, -50, 5000, 5000}),
              *SqueezePicture(picture.Rows(), {0, 0, 120, 90}));
    // The default strip 0, 0 to 32, 3.
    const auto strip = SqueezePicture(picture.Rows(), {0, 0, 32, 3});
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->GetPixel(7, 0), Rgb(7, 0, 0));
    EXPECT_EQ(strip->GetPixel(7, 31), Rgb(7, 2, 0));
    // Empty after clamping: nothing.
    for (const raster::Rect r : {raster::Rect{5, 5, 5, 40}, raster::Rect{5, 5, 40, 5},
                                 raster::Rect{200, 0, 300, 10}, raster::Rect{-9, 0, 0, 9}}) {
        EXPECT_FALSE(SqueezePicture(picture.Rows(), r));
    }
    EXPECT_FALSE(SqueezePicture({}, {0, 0, 32, 32}));
}

TEST(SqueezePicture, LargePictureKeepsExactColours) {
    // 12000 by 8000 of one colour, read through one shared row: no overflow, no drift.
    const std::vector<std::uint32_t> row(12000, Argb(255, 254, 1));
    const PictureRows rows{12000, 8000, [&](int) { return row.data(); }};
    const auto c = SqueezePicture(rows, {0, 0, 12000, 8000});
    ASSERT_TRUE(c);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 31}, std::pair{13, 17}}) {
        EXPECT_EQ(c->GetPixel(x, y), Rgb(255, 254, 1));
    }
}

}  // namespace
}  // namespace gc

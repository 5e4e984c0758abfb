// The "High" and "Extreme" 8-bit palettes and the nearest-entry rule.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "core/canvas/canvas.h"
#include "core/reduce/palette.h"

namespace gc {
namespace {

using raster::Rgb;

struct Result {
    std::array<std::uint8_t, 1024> indices{};
    std::array<std::uint8_t, 1024> palette{};
    Colour Entry(int i) const {
        return Rgb(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
    }
    // Index of the pixel at (x, y), 0,0 top-left (the indices are stored bottom-up).
    int At(int x, int y) const { return indices[static_cast<std::size_t>((31 - y) * 32 + x)]; }
};

Result Exact(const raster::Surface& s) {
    Result r;
    r.indices.fill(0x77);
    r.palette.fill(0x77);
    EXPECT_TRUE(BuildExactPalette(r.indices, s, r.palette));
    return r;
}

Result Sampled(const raster::Surface& s) {
    Result r;
    r.indices.fill(0x77);
    r.palette.fill(0x77);
    EXPECT_TRUE(BuildSampledPalette(r.indices, s, r.palette));
    return r;
}

bool AllZeroFrom(const std::array<std::uint8_t, 1024>& a, std::size_t from) {
    return std::all_of(a.begin() + static_cast<long>(from), a.end(), [](auto v) { return v == 0; });
}

TEST(Palettes, OneColour) {
    raster::Surface s(32, 32);
    s.Fill(Rgb(30, 20, 10));  // blue 10, green 20, red 30
    const Result high = Exact(s);
    EXPECT_EQ(high.Entry(0), Rgb(30, 20, 10));
    EXPECT_TRUE(AllZeroFrom(high.palette, 4));
    EXPECT_TRUE(AllZeroFrom(high.indices, 0));

    // Sampling straddles pixels: (b, g, r) = (10, 20, 30), (20, 30, 10), (30, 10, 20).
    const Result extreme = Sampled(s);
    EXPECT_EQ(extreme.Entry(0), Rgb(30, 20, 10));
    EXPECT_EQ(extreme.Entry(1), Rgb(10, 30, 20));
    EXPECT_EQ(extreme.Entry(2), Rgb(20, 10, 30));
    EXPECT_TRUE(AllZeroFrom(extreme.palette, 12));
    EXPECT_TRUE(AllZeroFrom(extreme.indices, 0));
}

TEST(Palettes, AllKeyFlattenedToBlack) {
    const raster::Surface black(32, 32);  // the writer's copy of an all-key Canvas
    for (const Result& r : {Exact(black), Sampled(black)}) {
        EXPECT_TRUE(AllZeroFrom(r.palette, 0));
        EXPECT_TRUE(AllZeroFrom(r.indices, 0));
    }
}

TEST(Palettes, BlackTopRowsOverRed) {
    raster::Surface s(32, 32);
    raster::FillRect(s, {0, 11, 32, 32}, Rgb(255, 0, 0));
    const Result extreme = Sampled(s);  // samples only the top 1023 bytes: black
    EXPECT_TRUE(AllZeroFrom(extreme.palette, 0));
    EXPECT_EQ(extreme.At(0, 31), 0);
    const Result high = Exact(s);
    EXPECT_EQ(high.Entry(0), 0u);
    EXPECT_EQ(high.Entry(1), Rgb(255, 0, 0));
    EXPECT_EQ(high.At(0, 10), 0);
    EXPECT_EQ(high.At(0, 11), 1);
    EXPECT_EQ(high.At(31, 31), 1);
}

// Sampling reaches byte 1021 - a + 2 in phase a and no further: black but for
// bytes 1012 to 1029 (byte k holds k - 1000), so each candidate names its
// offset. Byte 1023 and later are never sampled.
TEST(Palettes, ExtremeSamplesUpToItsBoundInEachPhase) {
    std::array<std::uint8_t, 3072> bytes{};  // top-down, blue, green, red
    for (int k = 1012; k < 1030; ++k) bytes[static_cast<std::size_t>(k)] = k - 1000;
    raster::Surface s(32, 32);
    for (int n = 0; n < 1024; ++n) {
        const auto* p = &bytes[static_cast<std::size_t>(3 * n)];
        s.SetPixel(n % 32, n / 32, Rgb(p[2], p[1], p[0]));
    }
    // Offsets 0, 1012, 1016, 1020 (phase 0), 1013, 1017 (1), 1010, 1014, 1018
    // (2), 1011, 1015 (3), as (blue, green, red).
    const int expected[][3] = {{0, 0, 0},    {12, 13, 14}, {16, 17, 18}, {20, 21, 22},
                               {13, 14, 15}, {17, 18, 19}, {0, 0, 12},   {14, 15, 16},
                               {18, 19, 20}, {0, 12, 13},  {15, 16, 17}};
    const Result extreme = Sampled(s);
    for (int i = 0; i < 11; ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(extreme.Entry(i), Rgb(e[2], e[1], e[0])) << "entry " << i;
    }
    EXPECT_TRUE(AllZeroFrom(extreme.palette, 4 * 11));
}

TEST(Palettes, ThreeHundredColours) {
    // Pixel n (reading order) has colour n for n < 300, then colour 0 again.
    raster::Surface s(32, 32);
    for (int n = 0; n < 1024; ++n)
        s.SetPixel(n % 32, n / 32, Rgb(n < 300 ? n % 256 : 0, n < 300 ? n / 256 + 1 : 1, 7));
    const Result high = Exact(s);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(high.Entry(i), s.GetPixel(i % 32, i / 32));
    EXPECT_EQ(high.At(255 % 32, 255 / 32), 255);
    for (int n = 256; n < 300; ++n) EXPECT_EQ(high.At(n % 32, n / 32), 0) << n;
    EXPECT_EQ(high.At(31, 31), 0);  // colour 0 again: entry 0

    // Sampling stops at 256 entries.
    const Result extreme = Sampled(s);
    std::set<Colour> distinct;
    for (int i = 0; i < 256; ++i) distinct.insert(extreme.Entry(i));
    EXPECT_EQ(distinct.size(), 256u);
}

TEST(NearestPaletteIndex, DistanceAndCrossDistanceTieBreak) {
    std::array<std::uint8_t, 1024> p{};
    auto set = [&](int i, int r, int g, int b) {
        p[4 * i] = static_cast<std::uint8_t>(b);
        p[4 * i + 1] = static_cast<std::uint8_t>(g);
        p[4 * i + 2] = static_cast<std::uint8_t>(r);
    };
    // Entries other than 0 and 1 are far from the pixels asked for.
    for (int i = 2; i < 256; ++i) set(i, 0, 255, 255);
    set(0, 90, 0, 0);
    set(1, 110, 0, 0);
    EXPECT_EQ(NearestPaletteIndex(p, 100, 0, 0), 0);  // cross distances 190 and 210
    set(0, 110, 0, 0);
    set(1, 90, 0, 0);
    EXPECT_EQ(NearestPaletteIndex(p, 100, 0, 0), 1);
    // Equal distance and equal cross distance: the earlier entry stays.
    set(0, 100, 10, 0);
    set(1, 100, 10, 0);
    EXPECT_EQ(NearestPaletteIndex(p, 100, 0, 0), 0);
    // A strictly nearer entry wins over a tie.
    set(1, 101, 0, 0);
    EXPECT_EQ(NearestPaletteIndex(p, 100, 0, 0), 1);
}

}  // namespace
}  // namespace gc

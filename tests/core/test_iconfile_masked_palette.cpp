// 8-bit icons with palettes made from the picture: every transparent pixel
// points at a black entry, as the platform draws a masked pixel by XOR-ing its
// colour onto the screen; pictures that already have one are written as before.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/iconfile/icon_writer.h"
#include "core/reduce/palette.h"

namespace gc {
namespace {

using raster::Rgb;

constexpr std::size_t kTable = 22 + 40;
constexpr std::size_t kBits = kTable + 1024;
constexpr std::size_t kMask = kBits + 1024;

// 1024 distinct bright colours, none black.
Canvas Bright() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) c.SetPixel(x, y, Rgb(128 + 4 * x, 128 + 4 * y, 200));
    }
    return c;
}

// The picture with the block x 20..27, y 18..27 transparent (80 pixels).
Canvas BrightWithHole() {
    Canvas c = Bright();
    for (int y = 18; y <= 27; ++y) {
        for (int x = 20; x <= 27; ++x) c.SetPixel(x, y, TransparentKey);
    }
    return c;
}

bool Masked(const std::vector<std::uint8_t>& file, std::size_t position) {
    return (file[kMask + position / 8] & (0x80 >> (position % 8))) != 0;
}

std::array<int, 3> Entry(const std::uint8_t* table, int i) {
    return {table[4 * i + 2], table[4 * i + 1], table[4 * i]};
}

// What the method gives on its own: the palette and indices of the copy with
// the key painted black.
struct Plain {
    std::array<std::uint8_t, 1024> indices{};
    std::array<std::uint8_t, 1024> palette{};
};
Plain PlainMethod(const Canvas& canvas, int method) {
    Canvas copy = canvas;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (copy.GetPixel(x, y) == TransparentKey) copy.SetPixel(x, y, 0);
        }
    }
    Plain plain;
    if (method == PaletteHigh) {
        BuildExactPalette(plain.indices, copy, plain.palette);
    } else {
        BuildSampledPalette(plain.indices, copy, plain.palette);
    }
    return plain;
}

class MaskedPalette : public ::testing::TestWithParam<int> {};

TEST_P(MaskedPalette, MaskedPixelsPointAtBlackAndTheRestAsBefore) {
    const int method = GetParam();
    const Canvas canvas = BrightWithHole();
    const auto file = BuildIconFileBytes(canvas, 8, method);
    ASSERT_EQ(file.size(), 2238u);
    const Plain plain = PlainMethod(canvas, method);
    const std::uint8_t* table = file.data() + kTable;

    // The method alone points the hole at a colour: the fault being mended.
    int maskedCount = 0;
    for (std::size_t p = 0; p < 1024; ++p) {
        if (!Masked(file, p)) continue;
        ++maskedCount;
        EXPECT_NE(Entry(plain.palette.data(), plain.indices[p]), (std::array<int, 3>{0, 0, 0}));
    }
    ASSERT_EQ(maskedCount, 80);

    // Entry 255 is black; the others are the method's.
    EXPECT_EQ(Entry(table, 255), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(std::memcmp(table, plain.palette.data(), 4 * 255), 0);
    for (std::size_t p = 0; p < 1024; ++p) {
        const int index = file[kBits + p];
        if (Masked(file, p)) {
            EXPECT_EQ(index, 255) << p;
        } else if (plain.indices[p] != 255) {
            EXPECT_EQ(index, plain.indices[p]) << p;
        } else {
            // A pixel of the old entry 255 goes to the entry among 0..254
            // nearest to its colour.
            const Colour c =
                canvas.GetPixel(static_cast<int>(p % 32), 31 - static_cast<int>(p / 32));
            auto distance = [&](int i) {
                const auto e = Entry(table, i);
                return std::abs(e[0] - raster::RedOf(c)) + std::abs(e[1] - raster::GreenOf(c)) +
                       std::abs(e[2] - raster::BlueOf(c));
            };
            ASSERT_LT(index, 255) << p;
            for (int i = 0; i < 255; ++i) EXPECT_LE(distance(index), distance(i)) << p;
        }
    }
}

TEST_P(MaskedPalette, PicturesThatNeedNoBlackEntryAreWrittenAsBefore) {
    const int method = GetParam();
    Canvas early = Bright();  // the key first: black is an entry already
    early.SetPixel(0, 0, TransparentKey);
    Canvas blackOpaque = Bright();  // black, but nothing transparent
    blackOpaque.SetPixel(3, 0, 0);
    for (const Canvas& canvas : {Bright(), early, blackOpaque}) {
        const auto file = BuildIconFileBytes(canvas, 8, method);
        const Plain plain = PlainMethod(canvas, method);
        EXPECT_EQ(std::memcmp(file.data() + kTable, plain.palette.data(), 1024), 0);
        EXPECT_EQ(std::memcmp(file.data() + kBits, plain.indices.data(), 1024), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, MaskedPalette, ::testing::Values(PaletteHigh, PaletteExtreme),
                         [](const auto& info) {
                             return info.param == PaletteHigh ? "High" : "Extreme";
                         });

}  // namespace
}  // namespace gc

// The icon writer's fast paths against plain code: the vector reduction against
// the portable per-pixel code (the same colour bits and mask at every depth, on
// random canvases whose colours often sit next to the key and near the 1-bit
// threshold), and the "High" palette's hash table against a list search.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "reduce/palette.h"
#include "reduce/reduce.h"

namespace gc {
namespace {

// Random canvases whose colours often sit next to the key and near the 1-bit
// threshold.
std::vector<Canvas> RandomCanvases() {
    std::mt19937 random(11);
    const Colour key = TransparentKey;
    std::vector<Canvas> canvases;
    for (int round = 0; round < 64; ++round) {
        Canvas c(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                Colour colour = random() & 0xFFFFFF;
                switch (random() % 4) {
                    case 0:
                        colour = key;
                        break;
                    case 1:
                        colour = key ^ (1u << (random() % 24));  // one bit off the key
                        break;
                    case 2: {
                        const int v = 120 + static_cast<int>(random() % 16);  // sums near 383
                        colour = raster::Rgb(v, v + static_cast<int>(random() % 3), v);
                        break;
                    }
                    default:
                        break;
                }
                c.SetPixel(x, y, colour);
            }
        }
        canvases.push_back(std::move(c));
    }
    return canvases;
}

// path against the portable code at every depth; ReducePath::Portable stands
// for ReduceCanvasForIcon itself (whichever path it takes).
void ExpectSameBytesAsPortable(detail::ReducePath path) {
    const Colour key = TransparentKey;
    const auto canvases = RandomCanvases();
    for (std::size_t round = 0; round < canvases.size(); ++round) {
        const Canvas& c = canvases[round];
        for (int depth : {1, 4, 8, 24}) {
            const auto size = static_cast<std::size_t>(CanvasBitsSize(depth));
            std::vector<std::uint8_t> fast(size, 0xAA), plain(size, 0x55);
            std::array<std::uint8_t, 128> fastMask{}, plainMask{};
            fastMask.fill(0xAA);
            if (path == detail::ReducePath::Portable) {
                ASSERT_TRUE(ReduceCanvasForIcon(c, depth, key, fast, fastMask));
            } else {
                ASSERT_TRUE(detail::ReduceCanvasForIconBy(path, c, depth, key, fast, fastMask));
            }
            ASSERT_TRUE(detail::ReduceCanvasForIconPortable(c, depth, key, plain, plainMask));
            EXPECT_EQ(fast, plain) << "depth " << depth << " round " << round;
            EXPECT_EQ(fastMask, plainMask) << "depth " << depth << " round " << round;
        }
    }
}

TEST(ReductionPaths, VectorAndPortableCodeWriteTheSameBytes) {
    ExpectSameBytesAsPortable(detail::ReducePath::Portable);
    if (detail::ReducePathAvailable(detail::ReducePath::Sse2)) {
        ExpectSameBytesAsPortable(detail::ReducePath::Sse2);
    }
}

TEST(ReductionPaths, Avx2AndPortableCodeWriteTheSameBytes) {
    if (!detail::ReducePathAvailable(detail::ReducePath::Avx2)) {
        GTEST_SKIP() << "this processor (or build) has no AVX2 path";
    }
    ExpectSameBytesAsPortable(detail::ReducePath::Avx2);
}

// An unavailable path writes nothing and says so; the portable one is always
// there.
TEST(ReductionPaths, UnavailablePathIsRefused) {
    EXPECT_TRUE(detail::ReducePathAvailable(detail::ReducePath::Portable));
    for (auto path : {detail::ReducePath::Sse2, detail::ReducePath::Avx2}) {
        if (detail::ReducePathAvailable(path)) continue;
        std::vector<std::uint8_t> bits(512, 0xAA);
        std::array<std::uint8_t, 128> mask{};
        EXPECT_FALSE(
            detail::ReduceCanvasForIconBy(path, Canvas(32, 32), 4, TransparentKey, bits, mask));
        EXPECT_EQ(bits, std::vector<std::uint8_t>(512, 0xAA));
    }
}

// The canvas pass at 4 bits decides without the bins of ReduceColour: every
// colour of a dense grid must get ReduceColour's entry.
TEST(ReductionPaths, FourBitCanvasesAgreeWithReduceColourOnAGrid) {
    std::vector<detail::ReducePath> paths = {detail::ReducePath::Portable};
    for (auto path : {detail::ReducePath::Sse2, detail::ReducePath::Avx2}) {
        if (detail::ReducePathAvailable(path)) paths.push_back(path);
    }
    std::vector<Colour> colours;
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; ++b) colours.push_back(raster::Rgb(r, g, b));
        }
    }
    std::array<int, 3> wrong{};
    std::vector<std::uint8_t> bits(512);
    std::array<std::uint8_t, 128> mask{};
    for (std::size_t first = 0; first < colours.size(); first += 1024) {
        Canvas c(32, 32);
        for (int n = 0; n < 1024; ++n) {
            // Bottom-up file order: pixel n is row 31 - n / 32 from the top.
            c.SetPixel(n % 32, 31 - n / 32, colours[std::min(first + n, colours.size() - 1)]);
        }
        for (auto path : paths) {
            ASSERT_TRUE(detail::ReduceCanvasForIconBy(path, c, 4, TransparentKey, bits, mask));
            for (int n = 0; n < 1024; ++n) {
                const Colour colour = colours[std::min(first + n, colours.size() - 1)];
                const int index =
                    (bits[static_cast<std::size_t>(n / 2)] >> (n % 2 == 0 ? 4 : 0)) & 15;
                const int expected = colour == TransparentKey ? 0 : ReduceColour(4, colour);
                wrong[static_cast<int>(path)] += index != expected;
            }
        }
    }
    for (auto path : paths) EXPECT_EQ(wrong[static_cast<int>(path)], 0) << static_cast<int>(path);
}

// The start-up palette, filled from the fixed table, is the table GetCanvasBits
// gives at 4 bits (the palette starts out scribbled so a skipped fill shows).
TEST(ReductionPaths, StandardPaletteIsTheFourBitTableOfGetCanvasBits) {
    StandardPalette16.fill(0x5A);
    LoadStandardPalette16();
    std::array<std::uint8_t, 512> bits{};
    std::array<std::uint8_t, 64> table{};
    ASSERT_TRUE(GetCanvasBits(bits, 4, Canvas(32, 32), table));
    EXPECT_EQ(StandardPalette16, table);
}

// "High" against a plain list search: first 256 distinct colours in reading
// order, every pixel its colour's position, 0 past the 256th. The pictures
// draw from a few hundred colours so early ones recur after the list is full.
TEST(ReductionPaths, ExactPaletteIsTheFirstDistinctColours) {
    std::mt19937 random(5);
    for (int colourCount : {40, 256, 257, 400, 1024}) {
        Canvas c(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                c.SetPixel(x, y, (random() % static_cast<unsigned>(colourCount)) * 0x010203u);
            }
        }
        std::vector<Colour> list;
        std::array<std::uint8_t, 1024> expected{};
        for (int n = 0; n < 1024; ++n) {
            const Colour colour = c.GetPixel(n % 32, n / 32);
            auto at = std::find(list.begin(), list.end(), colour);
            if (at == list.end()) at = list.insert(list.end(), colour);
            const auto position = at - list.begin();
            if (position < 256) {
                expected[static_cast<std::size_t>((31 - n / 32) * 32 + n % 32)] =
                    static_cast<std::uint8_t>(position);
            }
        }
        std::array<std::uint8_t, 1024> indices{}, palette{};
        ASSERT_TRUE(BuildExactPalette(indices, c, palette));
        EXPECT_EQ(indices, expected) << colourCount;
        for (std::size_t i = 0; i < std::min<std::size_t>(list.size(), 256); ++i) {
            EXPECT_EQ(TableColour(palette, static_cast<int>(i)), list[i]) << colourCount;
        }
    }
}

}  // namespace
}  // namespace gc

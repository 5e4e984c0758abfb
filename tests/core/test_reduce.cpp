// Colour reduction: the icon writer's one pass against GetCanvasBits, the stored
// 8-bit bins against their rule, the 4-bit pass against ReduceColour, and the
// "High" palette's hash table against a list search.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/reduce/palette.h"
#include "core/reduce/reduce.h"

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

// The icon writer's one pass gives what GetCanvasBits gives for the canvas with
// every key pixel painted black, and a mask bit for exactly the key pixels.
TEST(Reduction, IconPassIsGetCanvasBitsOfTheBlackenedCanvasAndTheKeyMask) {
    const Colour key = TransparentKey;
    const auto canvases = RandomCanvases();
    for (std::size_t round = 0; round < canvases.size(); ++round) {
        const Canvas& c = canvases[round];
        Canvas blackened = c;
        std::array<std::uint8_t, 128> expectedMask{};
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (c.GetPixel(x, y) != key) continue;
                blackened.SetPixel(x, y, 0);
                expectedMask[static_cast<std::size_t>((31 - y) * 4 + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        for (int depth : {1, 4, 8, 24}) {
            const auto size = static_cast<std::size_t>(CanvasBitsSize(depth));
            std::vector<std::uint8_t> bits(size, 0xAA), expected(size, 0x55);
            std::array<std::uint8_t, 128> mask{};
            mask.fill(0xAA);
            std::array<std::uint8_t, 1024> table{};
            ASSERT_TRUE(ReduceCanvasForIcon(c, depth, key, bits, mask));
            ASSERT_TRUE(GetCanvasBits(expected, depth, blackened, table));
            EXPECT_EQ(bits, expected) << "depth " << depth << " round " << round;
            EXPECT_EQ(mask, expectedMask) << "depth " << depth << " round " << round;
        }
    }
}

// A surface reduced to table colours looks as GetCanvasBits' indices do
// through their table; other depths change nothing.
TEST(Reduction, TableColoursAreWhatTheBitsShow) {
    const Canvas original = RandomCanvases().front();
    for (int depth : {1, 4, 8}) {
        Canvas reduced = original;
        ASSERT_TRUE(ReduceToTableColours(reduced, depth));
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(CanvasBitsSize(depth)));
        std::array<std::uint8_t, 1024> table{};
        ASSERT_TRUE(GetCanvasBits(bits, depth + 50, original, table));  // rows top-down
        const int perByte = 8 / depth;
        for (int n = 0; n < 1024; ++n) {
            const int byte = bits[static_cast<std::size_t>(n / perByte)];
            const int shift = 8 - depth * (n % perByte + 1);
            const int index = (byte >> shift) & ((1 << depth) - 1);
            ASSERT_EQ(reduced.GetPixel(n % 32, n / 32), TableColour(table, index))
                << "depth " << depth << " pixel " << n;
        }
    }
    Canvas unchanged = original;
    EXPECT_FALSE(ReduceToTableColours(unchanged, 24));
    EXPECT_EQ(unchanged, original);
}

// The stored 8-bit bins against the rule: each bin's entry is the one nearest to
// the bin's middle colour by squared distance, the lower index on a tie. On a
// difference the fresh table is written to a file whose name is printed.
TEST(Reduction, StoredEightBitBinsFollowTheNearestEntryRule) {
    const auto table = ReductionTable(8);
    ASSERT_EQ(table.size(), 256u);
    std::string fresh;
    int wrong = 0;
    for (int r = 0; r < 32; ++r) {
        for (int g = 0; g < 32; ++g) {
            fresh += "   ";
            for (int b = 0; b < 32; ++b) {
                const int cr = r * 8 + 4, cg = g * 8 + 4, cb = b * 8 + 4;
                int best = 0, bestDistance = 1 << 30;
                for (std::size_t i = 0; i < table.size(); ++i) {
                    const int dr = cr - raster::RedOf(table[i]);
                    const int dg = cg - raster::GreenOf(table[i]);
                    const int db = cb - raster::BlueOf(table[i]);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = static_cast<int>(i);
                    }
                }
                fresh += " " + std::to_string(best) + ",";
                // Every colour of the bin takes the stored entry; its lowest
                // corner stands for it.
                wrong += ReduceColour(8, raster::Rgb(r * 8, g * 8, b * 8)) != best;
            }
            fresh += "\n";
        }
    }
    if (wrong != 0) {
        char dir[] = "/tmp/gc-nearest8-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        const std::string path = std::string(dir) + "/nearest8.inc";
        std::ofstream(path) << fresh;
        ADD_FAILURE() << wrong << " bins differ; fresh rows (without the heading comment) in "
                      << path;
    }
}

// The canvas pass at 4 bits against ReduceColour: every colour of a dense grid
// gets ReduceColour's entry.
TEST(Reduction, FourBitCanvasesAgreeWithReduceColourOnAGrid) {
    std::vector<Colour> colours;
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; ++b) colours.push_back(raster::Rgb(r, g, b));
        }
    }
    int wrong = 0;
    std::vector<std::uint8_t> bits(512);
    std::array<std::uint8_t, 128> mask{};
    for (std::size_t first = 0; first < colours.size(); first += 1024) {
        Canvas c(32, 32);
        for (int n = 0; n < 1024; ++n) {
            // Bottom-up file order: pixel n is row 31 - n / 32 from the top.
            c.SetPixel(n % 32, 31 - n / 32, colours[std::min(first + n, colours.size() - 1)]);
        }
        ASSERT_TRUE(ReduceCanvasForIcon(c, 4, TransparentKey, bits, mask));
        for (int n = 0; n < 1024; ++n) {
            const Colour colour = colours[std::min(first + n, colours.size() - 1)];
            const int index = (bits[static_cast<std::size_t>(n / 2)] >> (n % 2 == 0 ? 4 : 0)) & 15;
            const int expected = colour == TransparentKey ? 0 : ReduceColour(4, colour);
            wrong += index != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The standard palette is the table GetCanvasBits gives at 4 bits.
TEST(Reduction, StandardPaletteIsTheFourBitTableOfGetCanvasBits) {
    std::array<std::uint8_t, 512> bits{};
    std::array<std::uint8_t, 64> table{};
    ASSERT_TRUE(GetCanvasBits(bits, 4, Canvas(32, 32), table));
    EXPECT_EQ(StandardPalette16, table);
}

// "High" against a plain list search: first 256 distinct colours in reading
// order, every pixel its colour's position, 0 past the 256th. The pictures
// draw from a few hundred colours so early ones recur after the list is full.
TEST(Reduction, ExactPaletteIsTheFirstDistinctColours) {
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

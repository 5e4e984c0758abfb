// Icon and cursor layouts at the four depths, the reduction tables, the pixel
// fetch, round trips through the reader, and the safe file writer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_writer.h"
#include "core/io/file_writer.h"
#include "core/reduce/reduce.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using raster::Rgb;

// Checks the bytes of built icon and cursor files against offsets and sizes worked out by hand,
// then against independent slow versions of the colour matching. Most tests start from the picture
// made by Sample, and kLayouts supplies the expected sizes for each depth. The little-endian
// readers U16 and U32 index without a bounds check, so a test asserts the length of the buffer
// before using them. The SafeWriter tests work on real files in a folder of their own, which the
// fixture makes before each test and removes after it. One of them lowers a limit of the whole
// process and must restore it before it checks results.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
// U16 already returns an unsigned 32-bit value, so shifting the high half by 16 cannot overflow a
// signed int. The four bytes from at onwards must exist.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so comparing with
// non-empty bytes also proves that the file exists.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opening the stream truncates an existing file, and its destructor closes it, so the contents are
// handed to the system before the caller goes on.
void WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A picture with many colours, a few key pixels and a pixel one step off the key.
Canvas Sample() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        // Red and green alone identify the column and row, so all 1024 colours differ before the
        // key pixels are set. The product x * y reaches 961 and is masked to fit a channel.
        for (int x = 0; x < 32; ++x) c.SetPixel(x, y, Rgb(x * 8, y * 8, (x * y) & 0xFF));
    }
    c.SetPixel(0, 0, TransparentKey);
    c.SetPixel(31, 31, TransparentKey);
    c.SetPixel(5, 0, TransparentKey);
    // The key must match exactly: this neighbour has to stay opaque in the mask.
    c.SetPixel(6, 0, TransparentKey + 1);
    return c;
}

// The sizes are in bytes and satisfy fileSize = 62 + tableSize + bitsSize + 128. The 62 is 6 for
// the directory, 16 for the entry and 40 for the header; the 128 is the mask. At 4 bits: 62 + 64 +
// 512 + 128 = 766.
struct Layout {
    int depth;
    int fileSize, tableSize, bitsSize, clrUsed, colourCount;
};
// bitsSize is 32 * 32 * depth / 8. Rows take 4, 16, 32 or 96 bytes, all multiples of four, so no
// row needs padding.
constexpr Layout kLayouts[] = {
    {1, 326, 8, 128, 0, 0},
    {4, 766, 64, 512, 0, 16},
    {8, 2238, 1024, 1024, 256, 0},
    {24, 3266, 4, 3072, 1, 0},
};

TEST(IconWriter, LayoutAtEveryDepth) {
    const Canvas canvas = Sample();
    for (const auto& l : kLayouts) {
        SCOPED_TRACE(l.depth);
        const auto b = BuildIconFileBytes(canvas, l.depth, PaletteNone);
        // A wrong length ends the test here, since the fixed offsets below would otherwise read
        // past the end.
        ASSERT_EQ(b.size(), static_cast<std::size_t>(l.fileSize));
        EXPECT_EQ(IconFileSize(l.depth), l.fileSize);
        // Directory and entry.
        EXPECT_EQ(U16(b, 0), 0u);
        EXPECT_EQ(U16(b, 2), 1u);
        EXPECT_EQ(U16(b, 4), 1u);
        EXPECT_EQ(b[6], 32);
        EXPECT_EQ(b[7], 32);
        EXPECT_EQ(b[8], l.colourCount);
        EXPECT_EQ(b[9], 0);
        EXPECT_EQ(U16(b, 10), 0u);
        EXPECT_EQ(U16(b, 12), 0u);
        // The image size leaves out the 22 bytes of directory and entry, and the next check
        // expects the image to start right after them. At 4 bits this is 766 - 22 = 744.
        EXPECT_EQ(U32(b, 14), static_cast<std::uint32_t>(l.fileSize - 22));
        EXPECT_EQ(U32(b, 18), 22u);
        // Header.
        EXPECT_EQ(U32(b, 22), 40u);
        EXPECT_EQ(U32(b, 26), 32u);
        // An icon header states twice the picture height, because the colour rows and the mask
        // rows are counted together.
        EXPECT_EQ(U32(b, 30), 64u);
        EXPECT_EQ(U16(b, 34), 1u);
        EXPECT_EQ(U16(b, 36), static_cast<std::uint32_t>(l.depth));
        EXPECT_EQ(U32(b, 38), 0u);
        // The mask adds 32 rows of 4 bytes, one bit per pixel, to the colour bits.
        EXPECT_EQ(U32(b, 42), static_cast<std::uint32_t>(l.bitsSize + 128));
        EXPECT_EQ(U32(b, 46), 0u);
        EXPECT_EQ(U32(b, 50), 0u);
        EXPECT_EQ(U32(b, 54), static_cast<std::uint32_t>(l.clrUsed));
        EXPECT_EQ(U32(b, 58), 0u);
        // Colour table.
        if (l.depth == 24) {
            // At 24 bits there is no reduction table; the single entry is four bytes of 0x20.
            EXPECT_EQ(U32(b, 62), 0x20202020u);
        } else {
            const auto table = ReductionTable(l.depth);
            ASSERT_EQ(table.size() * 4, static_cast<std::size_t>(l.tableSize));
            for (std::size_t i = 0; i < table.size(); ++i) {
                // Entries are stored blue, green, red, zero, so the bytes are picked in reverse to
                // rebuild the colour.
                EXPECT_EQ(Rgb(b[62 + 4 * i + 2], b[62 + 4 * i + 1], b[62 + 4 * i]), table[i]);
                EXPECT_EQ(b[62 + 4 * i + 3], 0);
            }
        }
        // Colour bits equal GetCanvasBits of the picture with the key painted black.
        Canvas flat = canvas;
        // Without this step the key pixels would be matched like any other colour; ReduceColour
        // gives the key index 8 at 4 bits, while the file must hold black there.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (flat.GetPixel(x, y) == TransparentKey) flat.SetPixel(x, y, 0);
            }
        }
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(l.bitsSize));
        // Room for the largest table, 256 entries of 4 bytes.
        std::vector<std::uint8_t> table(1024);
        ASSERT_TRUE(GetCanvasBits(bits, l.depth, flat, table));
        EXPECT_TRUE(std::equal(bits.begin(), bits.end(), b.begin() + 62 + l.tableSize));
        // Mask: rows bottom-up, top row last; pixels 0 and 5 of it are key, 6 is not.
        const std::size_t mask = static_cast<std::size_t>(62 + l.tableSize + l.bitsSize);
        // The leftmost pixel is the highest bit: x = 0 gives 0x80 and x = 5 gives 0x04. Had x = 6
        // been taken for the key, 0x02 would be set as well.
        EXPECT_EQ(b[mask + 31 * 4], 0x84);     // top row: x = 0 and x = 5
        EXPECT_EQ(b[mask + 0 * 4 + 3], 0x01);  // bottom row: x = 31
        std::size_t setBits = 0;
        // Counting over the whole mask catches stray bits that the two byte checks do not look at.
        for (std::size_t i = mask; i < b.size(); ++i) setBits += std::bitset<8>(b[i]).count();
        EXPECT_EQ(setBits, 3u);
    }
}

TEST(IconWriter, KeyPixelsAreBlackInTheColourBits) {
    const Canvas all = MakeCanvas();  // every pixel TransparentKey
    for (const auto& l : kLayouts) {
        SCOPED_TRACE(l.depth);
        for (int method : {PaletteNone, PaletteHigh, PaletteExtreme}) {
            const auto b = BuildIconFileBytes(all, l.depth, method);
            const auto bits = b.begin() + 62 + l.tableSize;
            // Index 0 has to be black under each palette method too, so zero bytes mean black at
            // the indexed depths as well as at 24 bits.
            EXPECT_TRUE(std::all_of(bits, bits + l.bitsSize, [](auto v) { return v == 0; }));
            EXPECT_TRUE(std::all_of(bits + l.bitsSize, b.end(), [](auto v) { return v == 0xFF; }));
        }
    }
}

TEST(IconWriter, PixelOrderInTheRows) {
    Canvas c(32, 32);            // black
    c.SetPixel(1, 0, 0xFFFFFF);  // top row, second pixel
    // Three different channel values reveal the byte order at 24 bits, yet the colour is dark
    // enough to become index 0 at 1 and 4 bits.
    c.SetPixel(0, 31, Rgb(1, 2, 3));
    const auto b1 = BuildIconFileBytes(c, 1, 0);
    // Skips 62 bytes of headers, 8 of table and 31 rows of 4. Pixel x = 1 is the second highest
    // bit, 0x40.
    EXPECT_EQ(b1[62 + 8 + 31 * 4], 0x40);  // top row is stored last, MSB first
    const auto b4 = BuildIconFileBytes(c, 4, 0);
    // The byte holds x = 0, black with index 0, and x = 1, white with index 15.
    EXPECT_EQ(b4[62 + 64 + 31 * 16], 0x0F);  // left pixel in the high nibble
    const auto b24 = BuildIconFileBytes(c, 24, 0);
    EXPECT_EQ(b24[66 + 31 * 96 + 3], 0xFF);
    EXPECT_EQ(b24[66 + 0], 3);  // bottom-left pixel first, blue green red
    EXPECT_EQ(b24[66 + 1], 2);
    EXPECT_EQ(b24[66 + 2], 1);
}

TEST(IconWriter, OtherDepthsWriteNothing) {
    const Canvas c = Sample();
    const fs::path dir = fs::temp_directory_path() / "gc_iconfile_depth";
    fs::create_directories(dir);
    WriteAll(dir / "old.ico", {1, 2, 3});
    // 54 is 4 + 50, which GetCanvasBits accepts as 4 bits top-down. The file builder must refuse
    // it all the same.
    for (int depth : {0, 2, 16, 33, 54, -1}) {
        EXPECT_TRUE(BuildIconFileBytes(c, depth, 0).empty());
        const auto r = SaveIconFile(c, (dir / "old.ico").string(), depth, 0);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.reason.empty());
    }
    EXPECT_EQ(ReadAll(dir / "old.ico"), (std::vector<std::uint8_t>{1, 2, 3}));
    fs::remove_all(dir);
}

TEST(CursorWriter, TypeAndHotspot) {
    const Canvas c = Sample();
    const auto icon = BuildIconFileBytes(c, 8, PaletteHigh);
    const auto cur = BuildCursorFileBytes(c, 8, PaletteHigh, 5, 31);
    ASSERT_EQ(cur.size(), icon.size());
    EXPECT_EQ(U16(cur, 2), 2u);
    EXPECT_EQ(U16(cur, 10), 5u);
    EXPECT_EQ(U16(cur, 12), 31u);
    // Apart from the type and the two hotspot words, a cursor must equal the icon byte for byte.
    // Changing the low bytes is enough, as 2, 5 and 31 all fit in one.
    auto expected = icon;
    expected[2] = 2;
    expected[10] = 5;
    expected[12] = 31;
    EXPECT_EQ(cur, expected);
    // Hotspot coordinates run from 0 to 31; one step outside on either side gives an empty result.
    EXPECT_TRUE(BuildCursorFileBytes(c, 8, 0, 32, 0).empty());
    EXPECT_TRUE(BuildCursorFileBytes(c, 8, 0, 0, -1).empty());
}

TEST(Reduction, KnownColoursAndThresholds) {
    struct Case {
        int depth;
        Colour colour;
        int index;
    };
    // The greys sit on both sides of each switching point. At 1 bit 0x7F is 127 from black and 128
    // from white, so it gives 0, and 0x80 gives 1. At 4 bits 0x40 is 64 from both black and the
    // 0x80 grey, and the tie goes to the lower index.
    const Case cases[] = {
        {1, TransparentKey, 1}, {4, TransparentKey, 8}, {8, TransparentKey, 183},
        {1, 0x7F7F7F, 0},       {1, 0x808080, 1},       {4, 0x404040, 0},
        {4, 0x414141, 7},       {4, 0xA0A0A0, 7},       {4, 0xA1A1A1, 8},
        {4, 0xDFDFDF, 8},       {4, 0xE0E0E0, 15},      {8, 0x808080, 164},
        {8, 0xC0DCC0, 8},       {8, 0xF0CAA6, 9},       {8, 0xFFFFFF, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReduceColour(c.depth, c.colour), c.index)
            << "depth " << c.depth << " colour " << std::hex << c.colour;
    }
}

TEST(Reduction, FourBitsIsTheNearestEntryForEveryColour) {
    // The plain rule: smallest squared distance, the lower index on a tie.
    const auto table = ReductionTable(4);
    auto plain = [&](int r, int g, int b) {
        // The start value lies above the largest possible distance, 3 * 255 * 255 = 195075, so the
        // first entry is always taken. The strict comparison below then keeps the lower index on a
        // tie.
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < 16; ++i) {
            const Colour e = table[static_cast<std::size_t>(i)];
            const int dr = r - raster::RedOf(e), dg = g - raster::GreenOf(e),
                      db = b - raster::BlueOf(e);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    int wrong = 0;
    // Steps of 3 still reach both 0 and 255: 86 values per channel, 636056 colours in all.
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 3) {
                wrong += ReduceColour(4, Rgb(r, g, b)) != plain(r, g, b);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The written colour bits against the plain rule (nearest entry by squared
// distance, lower index on a tie; at 8 bits each channel first moved to
// (v & ~7) + 4), pixel by pixel over many random colours and key pixels.
TEST(Reduction, WrittenBitsFollowThePlainRule) {
    auto plain = [](int depth, Colour c) {
        const auto table = ReductionTable(depth);
        // Each channel moves to the middle of its group of eight before matching: 0 becomes 4 and
        // 255 becomes 252.
        auto channel = [&](int v) { return depth == 8 ? (v & ~7) + 4 : v; };
        const int r = channel(raster::RedOf(c)), g = channel(raster::GreenOf(c)),
                  b = channel(raster::BlueOf(c));
        int best = 0, bestDistance = 1 << 30;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int dr = r - raster::RedOf(table[i]), dg = g - raster::GreenOf(table[i]),
                      db = b - raster::BlueOf(table[i]);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    };
    // The fixed seed gives the same pictures on every run, so a failure can be repeated from its
    // round number.
    std::mt19937 random(7);
    for (int round = 0; round < 48; ++round) {
        Canvas c(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // About one pixel in nine becomes the key, so that key and ordinary pixels share
                // bytes at 1 and 4 bits.
                c.SetPixel(x, y, random() % 9 == 0 ? TransparentKey : random() & 0xFFFFFF);
            }
        }
        for (int depth : {1, 4, 8}) {
            const auto bytes = BuildIconFileBytes(c, depth, 0);
            const std::size_t bits = 22 + 40 + 4 * ReductionTable(depth).size();
            const int perByte = 8 / depth;
            int wrong = 0;
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    const Colour in = c.GetPixel(x, y);
                    // Position in storage order, bottom row first: pixel (0, 31) is 0 and pixel
                    // (0, 0) is 992. One running count works because the rows have no padding.
                    const int n = (31 - y) * 32 + x;
                    const int byte = bytes[bits + static_cast<std::size_t>(n / perByte)];
                    // The first pixel of a byte sits in its highest bits. At 4 bits an even n
                    // shifts by 4 and an odd n by 0, and the mask 15 keeps one index.
                    const int index =
                        (byte >> (depth * (perByte - 1 - n % perByte))) & ((1 << depth) - 1);
                    wrong += index != (in == TransparentKey ? 0 : plain(depth, in));
                }
            }
            EXPECT_EQ(wrong, 0) << "depth " << depth << " round " << round;
        }
    }
}

TEST(Reduction, TablesMapTheirOwnColoursToThemselves) {
    for (int depth : {1, 4, 8}) {
        const auto table = ReductionTable(depth);
        ASSERT_EQ(table.size(), std::size_t{1} << depth);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const int got = ReduceColour(depth, table[i]);
            // Colours are compared rather than indices, because a table may hold a colour twice.
            // The search then returns the earlier entry, which is why the next check allows a
            // lower index.
            EXPECT_EQ(table[static_cast<std::size_t>(got)], table[i]) << depth << " entry " << i;
            EXPECT_LE(got, static_cast<int>(i));
        }
    }
    // The 8-bit table holds the sixteen standard colours.
    const auto t8 = ReductionTable(8);
    for (Colour c : ReductionTable(4)) EXPECT_NE(std::find(t8.begin(), t8.end(), c), t8.end());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(TableColour(StandardPalette16, i), ReductionTable(4)[i]);
}

TEST(GetCanvasBits, TopDownIsTheRowsReversed) {
    const Canvas c = Sample();
    for (int depth : {1, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        const auto size = static_cast<std::size_t>(CanvasBitsSize(depth));
        const std::size_t row = size / 32;
        // Both tables start with the same filler, so they can be compared whole even where a depth
        // writes only a few entries, and an untouched table can be recognised.
        std::vector<std::uint8_t> up(size), down(size), t1(1024, 0xAA), t2(1024, 0xAA);
        ASSERT_TRUE(GetCanvasBits(up, depth, c, t1));
        // Adding 50 to the depth asks for the same bits with the top row first.
        ASSERT_TRUE(GetCanvasBits(down, depth + 50, c, t2));
        EXPECT_EQ(t1, t2);
        for (std::size_t r = 0; r < 32; ++r) {
            EXPECT_TRUE(std::equal(up.begin() + r * row, up.begin() + (r + 1) * row,
                                   down.begin() + (31 - r) * row));
        }
        // At 24 bits the table is left alone.
        if (depth == 24) {
            EXPECT_EQ(t1[0], 0xAA);
        }
    }
    std::vector<std::uint8_t> bits(3072), table(1024);
    // 50, 52 and 82 are the refused depths 0, 2 and 32 with the top-down 50 added. The buffers are
    // big enough for any valid depth, so size cannot be the cause of the refusal.
    for (int bad : {0, 2, 16, 32, 50, 52, 82}) EXPECT_FALSE(GetCanvasBits(bits, bad, c, table));
    EXPECT_FALSE(GetCanvasBits(bits, 4, Canvas(16, 16), table));
}

TEST(IconRoundTrip, EveryDepthAndMethod) {
    const Canvas c = Sample();
    struct Case {
        int depth, method;
    };
    for (const Case k : {Case{1, 0}, Case{4, 0}, Case{8, 0}, Case{8, 1}, Case{8, 2}, Case{24, 0}}) {
        SCOPED_TRACE(testing::Message() << k.depth << "/" << k.method);
        const auto bytes = BuildIconFileBytes(c, k.depth, k.method);
        const auto r = DecodeIconFile(bytes);
        ASSERT_EQ(r.kind, IconReadKind::Picture);
        ASSERT_TRUE(r.decoded);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Colour in = c.GetPixel(x, y);
                const Colour out = r.canvas.GetPixel(x, y);
                if (in == TransparentKey) {
                    EXPECT_EQ(out, TransparentKey);
                } else if (k.depth == 24) {
                    // Only 24 bits keeps every colour. The remaining branches cover what a palette
                    // can promise, and pixels that match none of them are checked for nothing but
                    // the key.
                    EXPECT_EQ(out, in);
                } else if (k.depth == 8 && k.method == PaletteHigh && y < 8) {
                    // Eight rows of 32 are 256 pixels, and those holding the key share black, so
                    // their colours fit in a table of 256.
                    EXPECT_EQ(out, in);  // the first 256 distinct colours are kept exactly
                } else if (k.method == 0) {
                    EXPECT_EQ(out,
                              ReductionTable(
                                  k.depth)[static_cast<std::size_t>(ReduceColour(k.depth, in))]);
                }
            }
        }
    }
}

class SafeWriter : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("gc_writer_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A test that takes away write permission may stop before giving it back, and the files
        // could then not be removed.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::size_t FilesIn(const fs::path& d) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(d), {}));
    }
    fs::path dir;
};

TEST_F(SafeWriter, ReplacesALongerFileWhole) {
    const fs::path target = dir / "a.ico";
    // Longer than the largest icon, 3266 bytes, so writing over the old file without shortening it
    // would leave a tail and fail the size check.
    WriteAll(target, std::vector<std::uint8_t>(10000, 0x55));
    for (const auto& l : kLayouts) {
        ASSERT_TRUE(SaveIconFile(Sample(), target.string(), l.depth, 0).ok);
        EXPECT_EQ(fs::file_size(target), static_cast<std::uintmax_t>(l.fileSize));
        EXPECT_EQ(ReadAll(target), BuildIconFileBytes(Sample(), l.depth, 0));
    }
    EXPECT_EQ(FilesIn(dir), 1u);  // no temporary file left
}

TEST_F(SafeWriter, ASymbolicLinkSurvivesAndItsTargetIsReplaced) {
    fs::create_directories(dir / "real");
    WriteAll(dir / "real" / "b.ico", {9, 9, 9});
    // The link text is relative and resolves from the folder of the link, not from the working
    // directory.
    fs::create_symlink("real/b.ico", dir / "link.ico");
    ASSERT_TRUE(WriteFileSafely((dir / "link.ico").string(), std::vector<std::uint8_t>{1, 2}).ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.ico"));
    EXPECT_EQ(ReadAll(dir / "real" / "b.ico"), (std::vector<std::uint8_t>{1, 2}));
}

// The temporary file starts out private (0600); the saved file must not stay so.
TEST_F(SafeWriter, NewFilesTakeTheUsualModeAndReplacedOnesKeepTheirs) {
    struct Case {
        mode_t umask;
        int existing;  // mode of the file replaced, -1 for a new file
        mode_t expected;
    };
    // A new file gets 0666 without the bits of the mask: 022 leaves 0644. A replaced file keeps
    // its own mode even where the mask would forbid it, as with 0664 under 077.
    const Case cases[] = {
        {022, -1, 0644}, {002, -1, 0664}, {077, -1, 0600}, {022, 0640, 0640}, {077, 0664, 0664},
    };
    for (const Case& c : cases) {
        const fs::path target = dir / "mode.ico";
        fs::remove(target);
        if (c.existing >= 0) {
            WriteAll(target, {1});
            // chmod sets the mode exactly, whereas the mode given at creation is cut by the
            // process mask.
            ASSERT_EQ(chmod(target.c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        SetFileCreationMask(c.umask);  // as main reads it
        const bool saved = SaveIconFile(Sample(), target.string(), 4, 0).ok;
        ASSERT_TRUE(saved);
        struct stat st {};
        ASSERT_EQ(stat(target.c_str(), &st), 0);
        // The 07777 drops the file type bits that st_mode also carries.
        EXPECT_EQ(st.st_mode & 07777, c.expected)
            << std::oct << "umask " << c.umask << (c.existing < 0 ? ", new file" : ", replaced");
    }
}

TEST_F(SafeWriter, FailuresKeepTheOldFileAndSayWhy) {
    const fs::path target = dir / "keep.ico";
    WriteAll(target, {7, 7, 7});
    // No such folder.
    auto r = WriteFileSafely((dir / "missing" / "x.ico").string(), std::vector<std::uint8_t>{1});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, std::strerror(ENOENT));
    // A folder in the way.
    fs::create_directories(dir / "folder.ico");
    r = WriteFileSafely((dir / "folder.ico").string(), std::vector<std::uint8_t>{1});
    EXPECT_FALSE(r.ok);
    // The disk fills during the write (a file size limit stands in for it).
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // Only the soft limit goes down. The hard limit stays, so an ordinary user may raise the soft
    // one again. 100 bytes is far below the 3266 of a 24-bit icon.
    small.rlim_cur = 100;
    // By default this signal ends the process; while it is ignored, the write fails with EFBIG
    // instead.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    r = SaveIconFile(Sample(), target.string(), 24, 0);
    // The limit is restored before any check, since it applies to every file the process writes,
    // including test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, std::strerror(EFBIG));
    EXPECT_EQ(ReadAll(target), (std::vector<std::uint8_t>{7, 7, 7}));
    // A folder without write permission (root may write anyway).
    if (geteuid() != 0) {
        // Without write permission on the folder no new file can be created in it, even though the
        // target itself is writable.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        r = SaveIconFile(Sample(), target.string(), 4, 0);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, std::strerror(EACCES));
        fs::permissions(dir, fs::perms::owner_all);
    }
    EXPECT_EQ(ReadAll(target), (std::vector<std::uint8_t>{7, 7, 7}));
    // Counting the entries shows that none of the failed saves left a temporary file behind.
    EXPECT_EQ(FilesIn(dir), 2u);  // keep.ico and folder.ico only
}

}  // namespace
}  // namespace gc

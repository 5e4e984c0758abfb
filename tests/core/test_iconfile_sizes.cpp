// Icons of several sizes: the whole-pixel and area rules, the layout of files
// made at several sizes, and files written again with their other images.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "core/canvas/picture_sizes.h"
#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "core/reduce/palette.h"
#include "core/reduce/reduce.h"

namespace gc {
namespace {

using raster::Rgb;
using Bytes = std::vector<std::uint8_t>;

// Icon files store numbers with the low byte first, so the second byte is shifted up: 0x28, 0x00
// reads as 40. Nothing is checked against the length; a caller must know that the bytes are there.
std::uint32_t U16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
// Joined from two 16-bit halves, the low one first. The halves are unsigned, so shifting the upper
// one by 16 cannot overflow a signed number.
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

struct Cell {
    int x, y;
    Colour colour;
};

// Each case worked out by hand: the cells that are not the key, the size, the
// pixel looked at, and its alpha and colour by coverage and by the half rule
// (-1: transparent).
struct AreaCase {
    const char* name;
    std::vector<Cell> cells;
    int side, px, py;
    // 255 times the covered share, rounded to nearest: three of four cells give 191.25, so 191,
    // and two of four give 127.5, so 128.
    int coverageAlpha;
    // The mean over the covered cells only, weighted by area, with halves rounded up. Key cells
    // don't darken it: reds 10, 20 and 40 give 70 / 3, so 23, and 10 with 11 gives 11.
    Colour coverageColour;
    // Exactly half covered is still transparent, as "two of four" and "middle quarters" show; a
    // pixel needs more than half. Signed so that -1 stays apart from black, which is 0.
    int halfColour;  // the colour, or -1 when the half rule makes it transparent
};

// At 24 a pixel is 4/3 of a cell wide, so pixel 0 takes all of cell 0 and a third of cell 1. Over
// both axes that weighs its four cells 9, 3, 3 and 1 sixteenths, the numbers in the case names.
// Pixel 1 takes two thirds each of cells 1 and 2, so its four cells count 4 sixteenths each.
TEST(PictureSizes, ShrinkByAreaWorkedByHand) {
    // At 16 a pixel covers 2 by 2 cells; at 24 pixel 0 covers cells 0 and 1 of
    // each axis 3 : 1, pixel 1 cells 1 and 2 equally.
    const AreaCase cases[] = {
        {"16: two of four",
         {{2, 0, Rgb(10, 20, 30)}, {3, 0, Rgb(11, 21, 31)}},
         16,
         1,
         0,
         128,
         Rgb(11, 21, 31),
         -1},
        {"16: three of four",
         {{2, 0, Rgb(10, 0, 0)}, {3, 0, Rgb(20, 0, 0)}, {2, 1, Rgb(40, 0, 0)}},
         16,
         1,
         0,
         191,
         Rgb(23, 0, 0),
         static_cast<int>(Rgb(23, 0, 0))},
        {"16: one of four", {{3, 1, Rgb(255, 255, 255)}}, 16, 1, 0, 64, Rgb(255, 255, 255), -1},
        {"16: all four",
         {{0, 0, Rgb(1, 0, 0)}, {1, 0, Rgb(2, 0, 0)}, {0, 1, Rgb(3, 0, 0)}, {1, 1, Rgb(4, 0, 0)}},
         16,
         0,
         0,
         255,
         Rgb(3, 0, 0),
         static_cast<int>(Rgb(3, 0, 0))},
        {"16: none", {{2, 0, Rgb(9, 9, 9)}}, 16, 0, 0, 0, 0, -1},
        {"24: corner 9 and 3 of 16",
         {{0, 0, Rgb(100, 0, 0)}, {1, 0, Rgb(200, 0, 0)}},
         24,
         0,
         0,
         191,
         Rgb(125, 0, 0),
         static_cast<int>(Rgb(125, 0, 0))},
        {"24: corner 1 of 16", {{1, 1, Rgb(160, 0, 0)}}, 24, 0, 0, 16, Rgb(160, 0, 0), -1},
        {"24: all but the 9",
         {{1, 0, Rgb(50, 0, 0)}, {0, 1, Rgb(50, 0, 0)}, {1, 1, Rgb(50, 0, 0)}},
         24,
         0,
         0,
         112,
         Rgb(50, 0, 0),
         -1},
        {"24: all but the 1",
         {{0, 0, Rgb(0, 0, 80)}, {1, 0, Rgb(0, 0, 80)}, {0, 1, Rgb(0, 0, 80)}},
         24,
         0,
         0,
         239,
         Rgb(0, 0, 80),
         static_cast<int>(Rgb(0, 0, 80))},
        {"24: middle quarters",
         {{1, 1, Rgb(10, 0, 0)}, {2, 2, Rgb(21, 0, 0)}},
         24,
         1,
         1,
         128,
         Rgb(16, 0, 0),
         -1},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases list only the covered cells, so each one relies on a fresh canvas that holds
        // the key everywhere else.
        Canvas canvas = MakeCanvas();
        for (const Cell& cell : c.cells) canvas.SetPixel(cell.x, cell.y, cell.colour);
        const AlphaPicture coverage =
            ScalePicture(canvas, TransparentKey, c.side, AlphaRule::Coverage);
        // Stops before any pixel is read from a picture of the wrong width.
        ASSERT_EQ(coverage.width, c.side);
        EXPECT_EQ(coverage.AlphaAt(c.px, c.py), c.coverageAlpha);
        EXPECT_EQ(coverage.ColourAt(c.px, c.py), c.coverageColour);
        const AlphaPicture half =
            ScalePicture(canvas, TransparentKey, c.side, AlphaRule::Threshold);
        // The half rule knows no partial alpha: what coverage gives as 191 must be 255 here, and
        // 128 must be 0.
        EXPECT_EQ(half.AlphaAt(c.px, c.py), c.halfColour < 0 ? 0 : 255);
        // A transparent pixel must also have colour 0, not the average of the cells that were too
        // few to show it.
        EXPECT_EQ(half.ColourAt(c.px, c.py),
                  c.halfColour < 0 ? 0u : static_cast<Colour>(c.halfColour));
    }
}

TEST(PictureSizes, WholePixelBlocks) {
    // Every column of the picture its own colour; the widths of the runs along
    // the top row of the enlarged picture are the blocks.
    Canvas canvas(32, 32);
    // Red tells the columns apart and green the rows, so a run of equal colour along one row ends
    // exactly where the next column's block begins.
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) canvas.SetPixel(x, y, Rgb(x, 255 - y, 7));
    // The key goes in the top row, which the run measurement below doesn't use, so the two checks
    // don't disturb each other.
    canvas.SetPixel(1, 0, TransparentKey);
    // Only the first few runs of each side are listed. Output pixel px shows column px * 32 /
    // side, rounded down: at 40, pixels 0 to 5 show columns 0, 0, 1, 2, 3, 4, hence runs of 2, 1,
    // 1, 1.
    const std::tuple<int, std::vector<int>> cases[] = {
        {40, {2, 1, 1, 1, 2, 1, 1, 1}},
        {48, {2, 1, 2, 1, 2, 1}},
        {64, {2, 2, 2, 2}},
        {256, {8, 8, 8}},
    };
    for (const auto& [side, runs] : cases) {
        SCOPED_TRACE(side);
        const AlphaPicture big = EnlargeByWholePixels(canvas, TransparentKey, side, side);
        std::vector<int> found;
        int x = 0;
        // Row side - 1 shows picture row 31 in every column.
        while (x < side && found.size() < runs.size()) {
            const Colour c = big.ColourAt(x, side - 1);
            int run = 0;
            while (x < side && big.ColourAt(x, side - 1) == c) ++run, ++x;
            found.push_back(run);
        }
        EXPECT_EQ(found, runs);
        // The last pixel must reach the last cell: at 40, 39 * 32 / 40 is 31. Green is 255 - 31 =
        // 224.
        EXPECT_EQ(big.ColourAt(side - 1, side - 1), Rgb(31, 224, 7));
        // The key cell (1, 0) is a transparent block, black in colour.
        for (int px = 0; px < side; ++px) {
            // The same rounding down picks the block's columns: pixel 2 alone at 40 and 48, pixels
            // 2 and 3 at 64, pixels 8 to 15 at 256.
            const bool inKeyBlock = px * 32 / side == 1;
            EXPECT_EQ(big.AlphaAt(px, 0), inKeyBlock ? 0 : 255) << px;
            if (inKeyBlock) {
                EXPECT_EQ(big.ColourAt(px, 0), 0u) << px;
            }
        }
    }
}

// A picture with colours, an opaque frame and key pixels in a corner.
Canvas Sample() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) c.SetPixel(x, y, Rgb(x * 8, y * 8, 200));
    // Four cells are exactly 2 pixels at 16 and 3 at 24, so the corner shrinks without a partly
    // covered edge there. At 20 they are 2.5 pixels, which does leave one.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) c.SetPixel(x, y, TransparentKey);
    return c;
}

// One directory entry as stored, with no field interpreted: a width or height of 0 stands for 256,
// and in a cursor planes and bitCount hold the hotspot's x and y.
struct Entry16 {
    int width, height, colourCount, planes, bitCount;
    std::uint32_t size, offset;
};
Entry16 EntryAt(const Bytes& b, int i) {
    // Six bytes of file header, then 16 for each entry, so entry 2 starts at 38. Byte 3 of an
    // entry is skipped.
    const std::size_t e = 6 + 16 * static_cast<std::size_t>(i);
    return {b[e],
            b[e + 1],
            b[e + 2],
            static_cast<int>(U16(b, e + 4)),
            static_cast<int>(U16(b, e + 6)),
            U32(b, e + 8),
            U32(b, e + 12)};
}

// The length is tested before the compare, so an offset too near the end of the file gives false
// instead of a read past it.
bool IsPngAt(const Bytes& b, std::size_t at) {
    return at + 8 <= b.size() && std::memcmp(b.data() + at, "\x89PNG\r\n\x1a\n", 8) == 0;
}

TEST(IconSizes, DirectoryAndImagesSmallestFirst) {
    // Deliberately out of order, since the directory must come out ascending whatever order was
    // asked for.
    const int sizes[] = {256, 16, 48, 32, 128, 24};
    for (const int depth : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(depth);
        const Bytes b = BuildSizesFileBytes(Sample(), sizes, depth, PaletteNone, std::nullopt);
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(U16(b, 0), 0u);
        EXPECT_EQ(U16(b, 2), 1u);
        // Fatal on a mismatch because the loops below index six entries without a check of their
        // own.
        ASSERT_EQ(U16(b, 4), 6u);
        const int expected[] = {16, 24, 32, 48, 128, 256};
        // The PNG images' bytes come first (128, 256), then the bitmaps'.
        std::uint32_t next = 6 + 16 * 6;
        // Directory order and byte order differ: entries 4 and 5 are the 128 and 256 images. Each
        // image must start where the one before it ended, from byte 102 on, with no gap.
        for (const int i : {4, 5, 0, 1, 2, 3}) {
            EXPECT_EQ(EntryAt(b, i).offset, next) << i;
            next += EntryAt(b, i).size;
        }
        // The last image ends the file, so nothing trails it.
        EXPECT_EQ(next, b.size());
        for (int i = 0; i < 6; ++i) {
            const int side = expected[i];
            SCOPED_TRACE(side);
            const Entry16 e = EntryAt(b, i);
            // The field is one byte, so 256 is written as 0.
            EXPECT_EQ(e.width, side == 256 ? 0 : side);
            EXPECT_EQ(e.height, e.width);
            EXPECT_EQ(e.planes, 1);
            // From 128 up the image is a PNG and its entry says 32 bits whatever depth was asked
            // for. It has no bitmap header, so the checks after this block don't apply.
            if (side >= 128) {
                EXPECT_TRUE(IsPngAt(b, e.offset));
                EXPECT_EQ(e.bitCount, 32);
                EXPECT_EQ(e.colourCount, 0);
                continue;
            }
            EXPECT_EQ(e.bitCount, depth);
            // 256 colours don't fit in the byte either, so 8 bits gives 0, as do the depths
            // without a table.
            EXPECT_EQ(e.colourCount, depth == 1 ? 2 : depth == 4 ? 16 : 0);
            // Header, table, colour bits and mask, sized for the side.
            EXPECT_EQ(U32(b, e.offset), 40u);
            EXPECT_EQ(U32(b, e.offset + 4), static_cast<std::uint32_t>(side));
            // The bitmap header counts the colour rows and the mask rows together, so its height
            // is twice the side.
            EXPECT_EQ(U32(b, e.offset + 8), static_cast<std::uint32_t>(2 * side));
            EXPECT_EQ(U16(b, e.offset + 14), static_cast<std::uint32_t>(depth));
            // Four bytes for each of 2^depth colours: 8, 64 or 1024 bytes.
            const std::size_t table = depth <= 8 ? (4u << depth) : 0;
            // Rows are padded to whole groups of four bytes, so sizes must come from the stride: a
            // 24-pixel mask row needs 3 bytes but takes 4.
            const auto bits = static_cast<std::size_t>(DibStride(side, depth) * side);
            const auto mask = static_cast<std::size_t>(DibStride(side, 1) * side);
            EXPECT_EQ(e.size, 40 + table + bits + mask);
            EXPECT_EQ(U32(b, e.offset + 20), bits + mask);
            // The top rows' first pixels are the key corner: mask bits set, and
            // no other mask bit in the bottom row.
            const std::size_t maskAt = e.offset + 40 + table + bits;
            // Rows are stored bottom up, so the picture's top row is the last of the mask and
            // maskAt itself is the bottom row. The highest bit of a byte is its leftmost pixel.
            const std::size_t topRow = maskAt + static_cast<std::size_t>(DibStride(side, 1)) *
                                                    static_cast<std::size_t>(side - 1);
            EXPECT_EQ(b[topRow] & 0x80, 0x80);
            EXPECT_EQ(b[maskAt], 0);
        }
    }
}

TEST(IconSizes, EveryImageReadsBackAsMade) {
    const Canvas canvas = Sample();
    // Already ascending, so sizes[i] is also the side of directory entry i.
    const int sizes[] = {16, 20, 32, 40, 128, 256};
    for (const int depth : {24, 32}) {
        SCOPED_TRACE(depth);
        const Bytes b = BuildSizesFileBytes(canvas, sizes, depth, PaletteNone, std::nullopt);
        for (int i = 0; i < 6; ++i) {
            const int side = sizes[i];
            SCOPED_TRACE(side);
            const auto image = DecodeIconImage(b, EntryAt(b, i).offset);
            ASSERT_TRUE(image);
            ASSERT_EQ(image->colour.Width(), side);
            // The expected picture follows the depth: 32 bits can store partial alpha, while 24
            // bits has only the mask and so takes the half rule.
            const AlphaPicture made =
                ScalePicture(canvas, TransparentKey, side,
                             depth == 32 ? AlphaRule::Coverage : AlphaRule::Threshold);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    // The reader's cut is at 128, so a half-covered pixel counts as opaque at 32
                    // bits. At side 20, pixel (2, 0) spans columns 3.2 to 4.8, half of it key: its
                    // alpha of 128 keeps it, while at 24 bits the half rule drops it.
                    const bool gone = made.AlphaAt(x, y) < 128;
                    ASSERT_EQ(image->transparent[static_cast<std::size_t>(y * side + x)] != 0, gone)
                        << x << "," << y;
                    if (!gone) {
                        ASSERT_EQ(image->colour.GetPixel(x, y), made.ColourAt(x, y));
                    }
                }
            }
        }
    }
    // At 32 bits the 16-pixel image keeps the partial alpha of the corner's edge.
    Canvas edge = MakeCanvas();
    // One cell of the four under pixel (0, 0): alpha is 255 / 4, rounded to 64, and red stays 1
    // because the three key cells have no part in the colour.
    edge.SetPixel(0, 0, Rgb(1, 2, 3));
    const int sixteen[] = {16};
    const Bytes b = BuildSizesFileBytes(edge, sixteen, 32, PaletteNone, std::nullopt);
    // No colour table at 32 bits, so the pixels follow the 40-byte header directly, each as blue,
    // green, red, alpha.
    const std::size_t bits = EntryAt(b, 0).offset + 40;
    const std::size_t topLeft = bits + 16 * 4 * 15;  // top row is stored last
    EXPECT_EQ(b[topLeft + 3], 64);
    EXPECT_EQ(b[topLeft + 2], 1);
}

TEST(IconSizes, ReducedAtFourAndEightBits) {
    // At 4 bits a 16-pixel image takes the standard entry of its averaged
    // colour; at 8 bits with "High" the palette is the 32 by 32 picture's and
    // each pixel its nearest entry.
    Canvas canvas(32, 32);
    canvas.Fill(Rgb(250, 0, 0));
    canvas.SetPixel(0, 0, Rgb(0, 0, 250));
    const int sizes[] = {16, 32};
    const Bytes four = BuildSizesFileBytes(canvas, sizes, 4, PaletteNone, std::nullopt);
    const std::size_t table = EntryAt(four, 0).offset + 40;
    // Past the 64-byte table and the 15 lower rows of 8 bytes each, two pixels to a byte with the
    // left one in the high half.
    const std::size_t topRow = table + 64 + 8 * 15;
    // Pixel (0, 0) averages three reds and a blue: (188, 0, 63) reduces to red.
    EXPECT_EQ(four[topRow] >> 4, ReduceColour(4, Rgb(188, 0, 63)));
    EXPECT_EQ(four[topRow] & 0x0F, ReduceColour(4, Rgb(250, 0, 0)));

    const Bytes high = BuildSizesFileBytes(canvas, sizes, 8, PaletteHigh, std::nullopt);
    std::array<std::uint8_t, 1024> palette{};
    std::memcpy(palette.data(), high.data() + EntryAt(high, 0).offset + 40, 1024);
    // Entries follow reading order, so the lone blue pixel at (0, 0) comes first and the red that
    // fills the rest second.
    EXPECT_EQ(TableColour(palette, 0), Rgb(0, 0, 250));
    EXPECT_EQ(TableColour(palette, 1), Rgb(250, 0, 0));
    const std::size_t bits16 = EntryAt(high, 0).offset + 40 + 1024;
    // The averaged colour (188, 0, 63) is not in the picture and so has no entry of its own; the
    // 16-pixel image has to settle for the nearest. Its rows are 16 bytes, the top one last.
    EXPECT_EQ(high[bits16 + 16 * 15], NearestPaletteIndex(palette, 188, 0, 63));
    // Both images share the palette.
    EXPECT_EQ(std::memcmp(high.data() + EntryAt(high, 1).offset + 40, palette.data(), 1024), 0);
}

TEST(IconSizes, CursorHotspotScalesWithEachImage) {
    const int sizes[] = {16, 24, 32, 48, 256};
    const Bytes b = BuildSizesFileBytes(Sample(), sizes, 32, PaletteNone, FileHotspot{31, 5});
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(U16(b, 2), 2u);
    // Each coordinate is scaled by side / 32 and rounded down: at 16, 31 becomes 15.5 and then 15,
    // which is still inside the image where 16 would not be.
    const std::pair<int, int> expected[] = {{15, 2}, {23, 3}, {31, 5}, {46, 7}, {248, 40}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(EntryAt(b, i).planes, expected[i].first) << sizes[i];
        EXPECT_EQ(EntryAt(b, i).bitCount, expected[i].second) << sizes[i];
    }
}

TEST(IconSizes, RefusesBadRequests) {
    const Canvas canvas = Sample();
    // No size at all, a size given twice, and sides that are not accepted. Refusal shows as an
    // empty result.
    const std::vector<std::vector<int>> badSizes = {{}, {16, 16}, {33}, {0}, {512}};
    for (const auto& sizes : badSizes)
        EXPECT_TRUE(BuildSizesFileBytes(canvas, sizes, 32, PaletteNone, std::nullopt).empty());
    const int good[] = {16};
    for (const int depth : {0, 2, 16, 33})
        EXPECT_TRUE(BuildSizesFileBytes(canvas, good, depth, PaletteNone, std::nullopt).empty());
    // Columns run from 0 to 31, so a hotspot at 32 lies just outside the picture.
    EXPECT_TRUE(BuildSizesFileBytes(canvas, good, 32, PaletteNone, FileHotspot{32, 0}).empty());
}

// A stored image with a recognisable body.
StoredIconImage Stored(int width, int height, int depth, std::uint8_t fill) {
    StoredIconImage image;
    // Keeping the low byte turns 256 into 0, the way the directory writes it.
    image.entry[0] = static_cast<std::uint8_t>(width & 0xFF);
    image.entry[1] = static_cast<std::uint8_t>(height & 0xFF);
    image.entry[4] = 1;
    image.entry[6] = static_cast<std::uint8_t>(depth);
    // The fill sets both the length and the content (3 gives thirteen bytes of 3), so images mixed
    // up or cut short can't compare equal. The body is no real bitmap and only suits code that
    // carries it without decoding.
    image.data.assign(static_cast<std::size_t>(10 + fill), fill);
    return image;
}

TEST(IconKeeping, ReadsEveryImageWithItsEntryAndBytes) {
    const std::vector<StoredIconImage> images = {Stored(16, 16, 8, 1), Stored(32, 32, 24, 2),
                                                 Stored(256, 256, 32, 3)};
    const Bytes file = AssembleIconFile(2, images);
    const auto read = ReadStoredImages(file);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].data, images[i].data);
        // Only the first eight bytes can match: the rest of a directory entry is the image's size
        // and offset, which depend on the file it is placed in.
        EXPECT_EQ(std::memcmp(read[i].entry.data(), images[i].entry.data(), 8), 0);
    }
    EXPECT_EQ(read[2].Width(), 256);
    // An entry pointing past the end of the file is left out; a file that is
    // not an icon gives nothing.
    Bytes cut = file;
    // One missing byte leaves the image at the end of the file short, and only that one is
    // dropped.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(ReadStoredImages(cut).size(), 2u);
    EXPECT_TRUE(ReadStoredImages(Bytes{'B', 'M', 0, 0, 0, 0, 0, 0}).empty());
}

TEST(IconKeeping, WhereTheEditedImageGoes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;  // width, height in file order
        std::vector<int> keptOrder;              // widths after the split
        // An index into the kept images, not the original list: the place of the first 32 by 32,
        // else before the first image wider than 32, else the end. In the second case 48 is at 2,
        // and the 16 after it changes nothing.
        std::size_t insertAt;
        // Each size once, in file order, a square one as a single number. The expected "16×24" is
        // split into two literals because the digits 24 would otherwise be read as part of the hex
        // escape before them.
        std::string text;
    };
    const Case cases[] = {
        {"first 32 replaced",
         {{16, 16}, {32, 32}, {48, 48}, {32, 32}, {256, 256}},
         {16, 48, 256},
         1,
         "16, 48, 256"},
        {"before the first wider",
         {{16, 16}, {24, 24}, {48, 48}, {16, 16}},
         {16, 24, 48, 16},
         2,
         "16, 24, 48"},
        {"narrow ones: last", {{16, 16}, {20, 20}}, {16, 20}, 2, "16, 20"},
        {"32 first",
         {{32, 32}, {16, 24}},
         {16},
         0,
         "16\xC3\x97"
         "24"},
        {"only 32s", {{32, 32}, {32, 32}}, {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StoredIconImage> all;
        for (const auto& [w, h] : c.sizes) all.push_back(Stored(w, h, 32, 0));
        // Every 32 by 32 image is taken out, not just the one whose place the edit takes.
        const OtherImages others = SplitOtherImages(all);
        std::vector<int> widths;
        for (const auto& i : others.images) widths.push_back(i.Width());
        EXPECT_EQ(widths, c.keptOrder);
        EXPECT_EQ(others.insertAt, c.insertAt);
        EXPECT_EQ(DistinctSizesText(others.images), c.text);
    }
}

TEST(IconKeeping, OtherImagesCarriedByteForByte) {
    // An icon of 16, 32 (8 bits), 48 and 32 (32 bits) and 256.
    const Canvas edited = Sample();
    const int made[] = {16, 48, 256};
    const auto madeImages =
        ReadStoredImages(BuildSizesFileBytes(MakeCanvas(), made, 32, PaletteNone, std::nullopt));
    // The 32 by 32 images sit at 1 and 3. Both go and the edit is put in at 1, so the new file
    // holds 16, the edit, 48 and 256.
    std::vector<StoredIconImage> all = {madeImages[0], Stored(32, 32, 8, 5), madeImages[1],
                                        Stored(32, 32, 32, 6), madeImages[2]};
    const OtherImages others = SplitOtherImages(all);
    for (const int depth : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(depth);
        for (const bool cursor : {false, true}) {
            const std::optional<FileHotspot> hotspot =
                cursor ? std::optional<FileHotspot>({7, 9}) : std::nullopt;
            const Bytes file = BuildIconFileKeeping(edited, depth, PaletteNone, hotspot,
                                                    others.images, others.insertAt);
            ASSERT_FALSE(file.empty());
            EXPECT_EQ(U16(file, 2), cursor ? 2u : 1u);
            const auto read = ReadStoredImages(file);
            ASSERT_EQ(read.size(), 4u);
            // Pairs of a position in the new file and the index in all that it came from; position
            // 1 is left out because it is the edit.
            for (const auto& [at, from] : {std::pair{0, 0}, {2, 2}, {3, 4}}) {
                EXPECT_EQ(read[static_cast<std::size_t>(at)].data,
                          all[static_cast<std::size_t>(from)].data);
                // Bytes 4 to 7 are part of this, so in a cursor the carried images keep their own
                // values there and only the edit gets the hotspot (7, 9).
                EXPECT_EQ(std::memcmp(read[static_cast<std::size_t>(at)].entry.data(),
                                      all[static_cast<std::size_t>(from)].entry.data(), 8),
                          0);
            }
            // The edit is the 32 by 32 image at the depth, as a single save writes it.
            const Bytes single = BuildIconFileBytes(edited, depth, PaletteNone);
            // A file with one image has 6 + 16 = 22 bytes before the image data; from there on the
            // two must be identical.
            EXPECT_EQ(read[1].data, Bytes(single.begin() + 22, single.end()));
            const Entry16 e = EntryAt(file, 1);
            EXPECT_EQ(e.width, 32);
            // Byte 8 of the single file is the colour count, byte 2 of the entry that starts at 6.
            EXPECT_EQ(e.colourCount, single[8]);
            EXPECT_EQ(e.planes, cursor ? 7 : 1);
            EXPECT_EQ(e.bitCount, cursor ? 9 : depth);
            // The reader opens the file at the edit.
            const IconReadResult opened = DecodeIconFile(file);
            ASSERT_EQ(opened.kind, IconReadKind::Picture);
            // Below 24 bits the colours are reduced to a palette, so the canvas can't be expected
            // back unchanged.
            if (depth >= 24) {
                EXPECT_EQ(opened.canvas, edited);
            }
        }
    }
}

TEST(IconWriter32, AlphaFromTheKey) {
    const Canvas canvas = Sample();
    const Bytes b = BuildIconFileBytes(canvas, 32, PaletteNone);
    // 22 bytes of file header and entry, 40 of bitmap header, 4096 of colour and 128 of mask.
    ASSERT_EQ(b.size(), 4286u);
    EXPECT_EQ(IconFileSize(32), 4286);
    EXPECT_EQ(U32(b, 14), 4264u);
    EXPECT_EQ(U16(b, 22 + 14), 32u);
    EXPECT_EQ(U32(b, 22 + 20), 4096u + 128u);
    EXPECT_EQ(U32(b, 22 + 32), 0u);  // no colour table
    // Top row (stored last): four key pixels, then opaque colour.
    const std::size_t top = 62 + 128 * 31;
    // A key pixel is written as four zero bytes: the key's own colour must not reach the file,
    // only alpha 0.
    EXPECT_EQ(U32(b, top), 0u);
    EXPECT_EQ(b[top + 4 * 4 + 3], 255);
    EXPECT_EQ(b[top + 4 * 5 + 2], 40);  // red of (5, 0)
    // The mask is kept beside the alpha: its top row follows 31 rows of 4 bytes, and 0xF0 marks
    // the four key pixels on the left.
    EXPECT_EQ(b[62 + 4096 + 4 * 31], 0xF0);
    EXPECT_EQ(b[62 + 4096], 0);
    const IconReadResult read = DecodeIconFile(b);
    ASSERT_EQ(read.kind, IconReadKind::Picture);
    // Key pixels come back from the transparency alone, since their colour was not stored.
    EXPECT_EQ(read.canvas, canvas);
    // A cursor is as long as an icon because the hotspot takes the place of two fields of the
    // entry.
    EXPECT_EQ(BuildCursorFileBytes(canvas, 32, PaletteNone, 3, 4).size(), 4286u);
}

TEST(IconKeeping, TheReaderKeepsEveryImage) {
    const int sizes[] = {16, 32, 48};
    const Bytes file = BuildSizesFileBytes(Sample(), sizes, 8, PaletteNone, std::nullopt);
    const IconReadResult read = DecodeIconFile(file);
    ASSERT_EQ(read.kind, IconReadKind::Picture);
    EXPECT_EQ(read.images, ReadStoredImages(file));
    // Guards the comparison above, which two empty lists would also pass.
    ASSERT_EQ(read.images.size(), 3u);
}

}  // namespace
}  // namespace gc

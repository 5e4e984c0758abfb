// Bitmap export: the layout at every depth, pixel order and the key's indices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/export/bitmap_export.h"
#include "core/reduce/reduce.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The low byte comes first, as in all bitmap file fields. Neither helper checks bounds, so a test
// has to settle the size before it reads.
std::uint32_t U16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

Canvas Sample() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) c.SetPixel(x, y, raster::Rgb(x * 8, y * 8, (x * y) & 0xFF));
    }
    // One pixel in the key's colour makes the comparison with GetCanvasBits cover the key as well
    // as ordinary colours.
    c.SetPixel(3, 4, TransparentKey);
    return c;
}

struct Layout {
    int depth, fileSize, rowsAt, imageSize, colours;
};
// The rows start after 14 + 40 = 54 header bytes and four bytes per table colour, and each row is
// padded to a multiple of four bytes. At 4 bits that is 54 + 4 * 16 = 118, then 32 rows of 16
// bytes, 630 in all. The image size field is 0 except at 24 bits, where it is 32 * 96 = 3072.
constexpr Layout kLayouts[] = {
    {1, 190, 62, 0, 2},
    {4, 630, 118, 0, 16},
    {8, 2102, 1078, 0, 256},
    {24, 3126, 54, 3072, 0},
};

TEST(BitmapExport, LayoutAtEveryDepth) {
    const Canvas canvas = Sample();
    for (const auto& l : kLayouts) {
        SCOPED_TRACE(l.depth);
        const Bytes b = BuildBitmapFileBytes(canvas, l.depth);
        // The reads below index into b unchecked, so a wrong size has to end the test here.
        ASSERT_EQ(b.size(), static_cast<std::size_t>(l.fileSize));
        EXPECT_EQ(BitmapFileSize(l.depth), l.fileSize);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32(b, 2), static_cast<std::uint32_t>(l.fileSize));
        EXPECT_EQ(U32(b, 6), 0u);
        EXPECT_EQ(U32(b, 10), static_cast<std::uint32_t>(l.rowsAt));
        // Header length, width and height, at bytes 14, 18 and 22. The height is positive, which
        // in a bitmap means that the bottom row comes first.
        const std::uint32_t header[] = {40, 32, 32};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(U32(b, 14 + 4 * i), header[i]);
        EXPECT_EQ(U16(b, 26), 1u);
        EXPECT_EQ(U16(b, 28), static_cast<std::uint32_t>(l.depth));
        EXPECT_EQ(U32(b, 30), 0u);
        EXPECT_EQ(U32(b, 34), static_cast<std::uint32_t>(l.imageSize));
        EXPECT_EQ(U32(b, 38), 0u);
        EXPECT_EQ(U32(b, 42), 0u);
        EXPECT_EQ(U32(b, 46), static_cast<std::uint32_t>(l.colours));
        EXPECT_EQ(U32(b, 50), static_cast<std::uint32_t>(l.colours));
        // The table and the rows are exactly the reduction's, rows bottom-up.
        Bytes bits(static_cast<std::size_t>(CanvasBitsSize(l.depth)));
        // Room for the largest table, 256 entries of four bytes. Only the part between byte 54 and
        // rowsAt is compared, which is nothing at 24 bits.
        Bytes table(1024);
        ASSERT_TRUE(GetCanvasBits(bits, l.depth, canvas, table));
        const auto tableBytes = static_cast<std::size_t>(4 * l.colours);
        EXPECT_TRUE(std::equal(b.begin() + 54, b.begin() + l.rowsAt, table.begin()));
        EXPECT_EQ(static_cast<std::size_t>(l.rowsAt), 54 + tableBytes);
        EXPECT_TRUE(std::equal(bits.begin(), bits.end(), b.begin() + l.rowsAt));
    }
}

TEST(BitmapExport, KeyPixelsKeepTheirColourOrTheirReducedIndex) {
    const Canvas transparent = MakeCanvas();
    // 24 bits: every pixel the key's bytes in blue, green, red order.
    const Bytes b24 = BuildBitmapFileBytes(transparent, 24);
    // A row takes 32 * 3 = 96 bytes, already a multiple of four, so no padding upsets the step of
    // three.
    for (std::size_t i = 54; i < b24.size(); i += 3) {
        ASSERT_EQ(b24[i], 0x80);
        ASSERT_EQ(b24[i + 1], 0xC0);
        ASSERT_EQ(b24[i + 2], 0xFF);
    }
    // The key reduces to index 1, 8 and 183 at 1, 4 and 8 bits.
    const struct {
        int depth, rowsAt;
        // The index repeated to fill a byte: eight 1 bits give 0xFF, two 4-bit indices of 8 give
        // 0x88, and 183 fills a byte alone.
        std::uint8_t byte;
    } indexed[] = {{1, 62, 0xFF}, {4, 118, 0x88}, {8, 1078, 183}};
    for (const auto& c : indexed) {
        const Bytes b = BuildBitmapFileBytes(transparent, c.depth);
        EXPECT_TRUE(std::all_of(b.begin() + c.rowsAt, b.end(), [&](auto v) { return v == c.byte; }))
            << c.depth;
    }
}

TEST(BitmapExport, TheFirstRowInTheFileIsTheBottomRow) {
    Canvas c(32, 32);
    c.Fill(0);
    for (int x = 0; x < 32; ++x) c.SetPixel(x, 0, raster::Rgb(255, 0, 0));
    const Bytes b = BuildBitmapFileBytes(c, 24);
    // The last 96 bytes are one 24-bit row, the canvas's row 0. Red is the third byte of each
    // pixel.
    for (std::size_t i = b.size() - 96; i < b.size(); i += 3) {
        EXPECT_EQ(b[i], 0);
        EXPECT_EQ(b[i + 1], 0);
        EXPECT_EQ(b[i + 2], 255);
    }
    EXPECT_TRUE(std::all_of(b.begin() + 54, b.end() - 96, [](auto v) { return v == 0; }));
}

TEST(BitmapExport, WritesOverALongerFileAndRefusesOtherDepths) {
    const fs::path dir = fs::temp_directory_path() / ("gc_bmp_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path target = dir / "a.bmp";
    // The temporary stream closes at the end of this statement, so all 10000 bytes are in the file
    // before the export replaces them. Leftover bytes would show as a size above 630.
    std::ofstream(target, std::ios::binary) << std::string(10000, 'x');
    ASSERT_TRUE(WriteBitmapFile(Sample(), target.string(), 4).ok);
    EXPECT_EQ(fs::file_size(target), 630u);
    // A refused depth must fail before the target is touched: the 4-bit file written above keeps
    // its 630 bytes.
    for (int depth : {0, 2, 16, 32}) {
        EXPECT_TRUE(BuildBitmapFileBytes(Sample(), depth).empty());
        EXPECT_FALSE(WriteBitmapFile(Sample(), target.string(), depth).ok);
    }
    EXPECT_EQ(fs::file_size(target), 630u);
    EXPECT_TRUE(BuildBitmapFileBytes(Canvas(31, 32), 24).empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gc

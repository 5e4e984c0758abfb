// PCX export: the run-length encoder, the header at every depth, and the
// pixels decoded back from each form.
#include <gtest/gtest.h>

#include <vector>

#include "core/export/pcx_export.h"
#include "core/reduce/reduce.h"

namespace gc {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, the order of the two-byte fields in a PCX header.
std::uint32_t U16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

Bytes Repeat(std::uint8_t v, std::size_t n) { return Bytes(n, v); }

// The result is built in a vector of its own, so a caller may assign it to one of the parts, as
// the loop that grows rows does.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(PcxEncodePlane, Runs) {
    // A run is 0xC0 plus its count, then the value, with a count of at most 63. A byte below 0xC0
    // may stand alone, but one from 0xC0 up would read as a count and needs a run even when
    // single. So 64 bytes of 7 become FF 07 and a lone 07, while 64 bytes of 0xC5 end in C1 C5.
    const struct {
        const char* name;
        Bytes lines;
        int bytesPerLine, lineCount;
        Bytes encoded;
    } cases[] = {
        {"lone 0xC0", {0xC0}, 1, 1, {0xC1, 0xC0}},
        {"lone 0xBF", {0xBF}, 1, 1, {0xBF}},
        {"lone 0xFF among others", {1, 0xFF, 2}, 3, 1, {1, 0xC1, 0xFF, 2}},
        {"64 equal bytes", Repeat(7, 64), 64, 1, {0xFF, 7, 7}},
        {"64 bytes 0xC5", Repeat(0xC5, 64), 64, 1, {0xFF, 0xC5, 0xC1, 0xC5}},
        {"126 equal bytes", Repeat(9, 126), 126, 1, {0xFF, 9, 0xFF, 9}},
        {"no run across lines", {1, 2, 2, 2, 2, 3}, 3, 2, {1, 0xC2, 2, 0xC2, 2, 3}},
        {"a run ends at the line's end", Repeat(4, 8), 4, 2, {0xC4, 4, 0xC4, 4}},
        {"no lines", {}, 4, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PcxEncodePlane(c.lines, c.bytesPerLine, c.lineCount), c.encoded) << c.name;
    }
    // Two lines of four need 8 bytes and 7 are given, so the result is empty instead of a partial
    // encoding.
    EXPECT_TRUE(PcxEncodePlane(Bytes(7), 4, 2).empty());  // too few bytes
}

// Decodes lineCount lines of bytesPerLine from encoded at *at, line by line:
// a run that would cross a line's end fails the test.
Bytes DecodeLines(const Bytes& encoded, std::size_t& at, int bytesPerLine, int lineCount) {
    Bytes out;
    for (int line = 0; line < lineCount; ++line) {
        int left = bytesPerLine;
        while (left > 0) {
            EXPECT_LT(at, encoded.size());
            // EXPECT_LT only records the failure and goes on, so this return is what keeps the
            // next read inside the data.
            if (at >= encoded.size()) return out;
            int count = 1;
            std::uint8_t value = encoded[at++];
            // For example C4 FF gives four bytes of 0xFF, while BF is a single byte that stands
            // for itself.
            if (value >= 0xC0) {
                count = value - 0xC0;
                value = encoded[at++];
            }
            EXPECT_LE(count, left) << "a run crosses the end of line " << line;
            EXPECT_GT(count, 0);
            left -= count;
            out.insert(out.end(), static_cast<std::size_t>(count), value);
        }
    }
    return out;
}

Canvas Sample() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Blue is 0xC0 in the top-left and bottom-right quarters and 0x20 in the other two,
            // while red and green rise by 8 per pixel. Rows and columns therefore differ, and a
            // swapped axis or colour plane would show.
            c.SetPixel(x, y, raster::Rgb(x * 8, y * 8, (x < 16) == (y < 16) ? 0xC0 : 0x20));
        }
    }
    c.SetPixel(1, 2, TransparentKey);
    return c;
}

// What GetCanvasBits says the pixel at (x, y) is at depth: its index, or its
// colour at 24 bits.
std::uint32_t Expected(const Bytes& topDown, int depth, int x, int y) {
    // Rows in this buffer are padded to four bytes, so they are reached by stride: 4, 16, 32 or 96
    // bytes for 32 pixels.
    const int stride = DibStride(32, depth);
    const std::uint8_t* row = topDown.data() + stride * y;
    switch (depth) {
        case 1:
            // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4:
            // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both read
            // row[2].
            return x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        case 8:
            return row[x];
        default:
            // The bytes lie in blue, green, red order, hence the falling offsets for Rgb.
            return raster::Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
}

TEST(PcxExport, HeaderAndPixelsAtEveryDepth) {
    // Bits per plane times planes gives the depth, and lineBytes covers one plane of one row. At 4
    // bits the picture is four planes of one bit, 32 / 8 = 4 bytes each, not packed half bytes.
    const struct {
        int depth, bitsPerPlane, planes, lineBytes;
    } forms[] = {{1, 1, 1, 4}, {4, 1, 4, 4}, {8, 8, 1, 32}, {24, 8, 3, 32}};
    const Canvas canvas = Sample();
    for (const auto& f : forms) {
        SCOPED_TRACE(f.depth);
        const Bytes b = BuildPcxFileBytes(canvas, f.depth);
        // The header is 128 bytes and is read below without bounds checks, so a shorter result has
        // to stop here.
        ASSERT_GT(b.size(), 128u);
        EXPECT_EQ(b[0], 10);
        EXPECT_EQ(b[1], 5);
        EXPECT_EQ(b[2], 1);
        EXPECT_EQ(b[3], f.bitsPerPlane);
        // Left, top, right and bottom, then the two resolutions. The corners are inclusive, so the
        // width is 32 - 1 + 1 = 32.
        const std::uint32_t window[] = {1, 1, 32, 32, 96, 96};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(U16(b, 4 + 2 * i), window[i]);
        EXPECT_EQ(b[64], 0);
        EXPECT_EQ(b[65], f.planes);
        EXPECT_EQ(U16(b, 66), static_cast<std::uint32_t>(f.lineBytes));
        EXPECT_EQ(U16(b, 68), 0u);
        EXPECT_TRUE(std::all_of(b.begin() + 70, b.begin() + 128, [](auto v) { return v == 0; }));

        Bytes bits(static_cast<std::size_t>(CanvasBitsSize(f.depth)));
        Bytes table(1024);
        // Adding 50 to the depth asks for the rows top-down, the order of a PCX file and the one
        // Expected indexes by y.
        ASSERT_TRUE(GetCanvasBits(bits, f.depth + 50, canvas, table));
        // The header palette holds the 16 colours at 4 bits only.
        for (int i = 0; i < 16; ++i) {
            const raster::Colour colour = raster::Rgb(b[16 + 3 * i], b[17 + 3 * i], b[18 + 3 * i]);
            EXPECT_EQ(colour, f.depth == 4 ? TableColour(table, i) : 0u) << i;
        }
        std::size_t at = 128;
        // Every plane of every row counts as a line of its own, so a run may not pass from one
        // plane into the next. The call moves at to the first byte after the pixels, which the
        // checks below rely on.
        const Bytes lines = DecodeLines(b, at, f.lineBytes, 32 * f.planes);
        // 8 bits: the trailer is what remains, 769 bytes from the end.
        if (f.depth == 8) {
            // One marker byte and 256 colours of three bytes: 1 + 768 = 769.
            ASSERT_EQ(b.size() - at, 769u);
            EXPECT_EQ(b[at], 0x0C);
            for (int i = 0; i < 256; ++i) {
                const auto p = at + 1 + 3 * static_cast<std::size_t>(i);
                EXPECT_EQ(raster::Rgb(b[p], b[p + 1], b[p + 2]), TableColour(table, i)) << i;
            }
        } else {
            EXPECT_EQ(at, b.size());
        }
        for (int y = 0; y < 32; ++y) {
            // The planes of one row follow each other before the next row starts, so at 4 bits a
            // row spans 4 * 4 = 16 bytes.
            const std::uint8_t* row = lines.data() + f.lineBytes * f.planes * y;
            for (int x = 0; x < 32; ++x) {
                std::uint32_t got = 0;
                if (f.depth == 1 || f.depth == 8) {
                    got = f.depth == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
                } else if (f.depth == 4) {
                    for (int p = 0; p < 4; ++p) {
                        // Plane p carries bit p of the index: a pixel set in planes 0 and 3 alone
                        // has index 1 + 8 = 9.
                        got |= ((row[4 * p + x / 8] >> (7 - x % 8)) & 1u) << p;
                    }
                } else {
                    // Whole planes of red, green and blue, 32 bytes apart, unlike the interleaved
                    // blue, green, red of the bitmap rows.
                    got = raster::Rgb(row[x], row[32 + x], row[64 + x]);
                }
                ASSERT_EQ(got, Expected(bits, f.depth, x, y)) << x << "," << y;
            }
        }
    }
}

TEST(PcxExport, UniformPictures) {
    Canvas grey(32, 32);
    grey.Fill(raster::Rgb(0x20, 0x40, 0x60));
    const Bytes b8 = BuildPcxFileBytes(grey, 8);
    // 128 header bytes, 32 rows of one two-byte run, and the palette's 769.
    ASSERT_EQ(b8.size(), 961u);
    const auto index = static_cast<std::uint8_t>(ReduceColour(8, raster::Rgb(0x20, 0x40, 0x60)));
    for (int line = 0; line < 32; ++line) {
        // 0xC0 + 32: a single run covers the row, since 32 is below the limit of 63.
        EXPECT_EQ(b8[128 + 2 * line], 0xE0);
        EXPECT_EQ(b8[129 + 2 * line], index);
    }

    // All transparent at 24 bits: every row E0 FF, E0 C0, E0 80.
    const Bytes b24 = BuildPcxFileBytes(MakeCanvas(), 24);
    // 128 + 32 rows of three two-byte runs, one per colour plane.
    ASSERT_EQ(b24.size(), 320u);
    Bytes rows;
    for (int y = 0; y < 32; ++y) rows = Cat({rows, {0xE0, 0xFF, 0xE0, 0xC0, 0xE0, 0x80}});
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), b24.begin() + 128));

    // All white at 1 bit: each 4-byte line C4 FF.
    Canvas white(32, 32);
    white.Fill(0xFFFFFF);
    const Bytes b1 = BuildPcxFileBytes(white, 1);
    ASSERT_EQ(b1.size(), 192u);
    for (std::size_t i = 128; i < b1.size(); i += 2) {
        EXPECT_EQ(b1[i], 0xC4);
        EXPECT_EQ(b1[i + 1], 0xFF);
    }

    // All transparent at 4 bits: index 8, so only plane 3 is set: per row
    // C4 00, C4 00, C4 00, C4 FF.
    const Bytes b4 = BuildPcxFileBytes(MakeCanvas(), 4);
    // Each row is four planes of one two-byte run, 8 bytes, so the file has 128 + 256 = 384.
    ASSERT_EQ(b4.size(), 128u + 32 * 8);
    for (std::size_t i = 128; i < b4.size(); i += 8) {
        EXPECT_EQ(Bytes(b4.begin() + static_cast<long>(i), b4.begin() + static_cast<long>(i) + 8),
                  (Bytes{0xC4, 0, 0xC4, 0, 0xC4, 0, 0xC4, 0xFF}));
    }
}

TEST(PcxExport, OtherDepthsWriteNothing) {
    // 51 is in the list because GetCanvasBits takes a depth plus 50 for top-down rows; the export
    // must not accept that form from its caller.
    for (int depth : {0, 2, 16, 32, 51}) EXPECT_TRUE(BuildPcxFileBytes(Sample(), depth).empty());
    // The width is right and only the height is off by one, so both sides have to be 32.
    EXPECT_TRUE(BuildPcxFileBytes(Canvas(32, 31), 8).empty());
    EXPECT_FALSE(WritePcxFile(Sample(), "/nonexistent-folder/a.pcx", 3).ok);
}

}  // namespace
}  // namespace gc

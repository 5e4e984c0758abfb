/*
 * Turns a 32 by 32 canvas into a PCX file in memory and passes it to the file writer. The canvas
 * is first reduced to packed rows and a colour table. At 4 and 24 bits each row is then split into
 * separate plane lines, while 1 and 8 bits go on as they are. The run-length encoder takes these
 * lines one at a time, and its output follows a header whose plane count and line length must
 * match the split that was made.
 */
#include "core/export/pcx_export.h"

#include <algorithm>
#include <array>

#include "core/io/little_endian.h"
#include "core/reduce/reduce.h"

namespace gc {

namespace {

constexpr int kHeaderSize = 128;
constexpr int kMaxRun = 63;

// Expects a count from 1 to kMaxRun: 63 gives 0xFF, the largest value the count byte can hold. A
// lone 0xC5 has to become 0xC1 0xC5, since by itself it would read as a run of 5.
void PcxPutRun(std::vector<std::uint8_t>& out, std::uint8_t value, int count) {
    if (count == 1 && value < 0xC0) {
        out.push_back(value);
        return;
    }
    out.push_back(static_cast<std::uint8_t>(0xC0 + count));
    out.push_back(value);
}

// Entry i of a table of (blue, green, red, 0) quads as red, green, blue at 3i.
void QuadsToTriples(std::span<const std::uint8_t> quads, int entries, std::uint8_t* triples) {
    for (int i = 0; i < entries; ++i) {
        const auto q = static_cast<std::size_t>(4 * i);
        triples[3 * i] = quads[q + 2];
        triples[3 * i + 1] = quads[q + 1];
        triples[3 * i + 2] = quads[q];
    }
}

// One top-down row of packed 4-bit indices (16 bytes) as four 1-bit plane
// lines of 4 bytes, the plane of index bit 0 first, leftmost pixel in the
// most significant bit.
std::array<std::uint8_t, 16> SplitNibblePlanes(const std::uint8_t* row) {
    std::array<std::uint8_t, 16> planes{};
    for (int x = 0; x < 32; ++x) {
        const int index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        for (int plane = 0; plane < 4; ++plane) {
            if (index & (1 << plane)) {
                // For example, index 5 at x = 9 has bits 0 and 2 set, so it puts 0x40 into bytes 1
                // and 9.
                planes[static_cast<std::size_t>(plane * 4 + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return planes;
}

// One top-down row of blue-green-red pixels (96 bytes) as its red, green and
// blue lines of 32 bytes each.
std::array<std::uint8_t, 96> SplitRgbPlanes(const std::uint8_t* row) {
    std::array<std::uint8_t, 96> planes{};
    for (int x = 0; x < 32; ++x) {
        planes[static_cast<std::size_t>(x)] = row[3 * x + 2];
        planes[static_cast<std::size_t>(32 + x)] = row[3 * x + 1];
        planes[static_cast<std::size_t>(64 + x)] = row[3 * x];
    }
    return planes;
}

}  // namespace

std::vector<std::uint8_t> PcxEncodePlane(std::span<const std::uint8_t> lines, int bytesPerLine,
                                         int lineCount) {
    // Negative sizes must be turned away before the casts below, which would make them huge.
    if (bytesPerLine < 0 || lineCount < 0) return {};
    const auto total = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(lineCount);
    if (lines.size() < total) return {};
    std::vector<std::uint8_t> out;
    // The worst case is two bytes out for each byte in, when every byte is a lone one from 0xC0
    // up.
    out.reserve(2 * total + 1);
    // With bytesPerLine 0 the total is 0 too, so the loop ends at once despite its zero step.
    for (std::size_t start = 0; start < total; start += static_cast<std::size_t>(bytesPerLine)) {
        const std::size_t end = start + static_cast<std::size_t>(bytesPerLine);
        std::size_t at = start;
        while (at < end) {
            const std::uint8_t value = lines[at];
            int count = 1;
            // Stopping at end keeps a run from crossing into the next line. A line of 100 equal
            // bytes comes out as runs of 63 and 37, with count bytes 0xFF and 0xE5.
            while (count < kMaxRun && at + static_cast<std::size_t>(count) < end &&
                   lines[at + static_cast<std::size_t>(count)] == value) {
                ++count;
            }
            PcxPutRun(out, value, count);
            at += static_cast<std::size_t>(count);
        }
    }
    return out;
}

std::vector<std::uint8_t> BuildPcxFileBytes(const Canvas& canvas, int depth) {
    const int size = CanvasBitsSize(depth);
    if (size == 0 || canvas.Width() != kCanvasSide || canvas.Height() != kCanvasSide) return {};
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(size));
    std::array<std::uint8_t, 1024> table{};
    // The added 50 selects rows from the top down, as the splitting below expects; the bitmap
    // export passes the plain depth and gets them bottom-up.
    if (!GetCanvasBits(bits, depth + 50, canvas, table)) return {};

    // Bits per pixel in one plane, planes, bytes per plane line.
    int planeBits = 8;
    int planes = 1;
    int lineBytes = 32;
    std::vector<std::uint8_t> encoded;
    if (depth == 1 || depth == 8) {
        planeBits = depth;
        // 4 bytes a line at 1 bit, 32 at 8 bits.
        lineBytes = 32 * depth / 8;
        encoded = PcxEncodePlane(bits, lineBytes, 32);
    } else {
        std::vector<std::uint8_t> lines;
        if (depth == 4) {
            planeBits = 1;
            planes = 4;
            lineBytes = 4;
            for (int y = 0; y < 32; ++y) {
                const auto row = SplitNibblePlanes(bits.data() + 16 * y);
                lines.insert(lines.end(), row.begin(), row.end());
            }
        } else {
            planes = 3;
            for (int y = 0; y < 32; ++y) {
                const auto row = SplitRgbPlanes(bits.data() + 96 * y);
                lines.insert(lines.end(), row.begin(), row.end());
            }
        }
        // Each plane line counts as a line of its own: 128 lines of 4 bytes at 4 bits, 96 lines of
        // 32 bytes at 24 bits.
        encoded = PcxEncodePlane(lines, lineBytes, 32 * planes);
    }

    std::vector<std::uint8_t> file(kHeaderSize);
    std::uint8_t* h = file.data();
    h[0] = 10;  // manufacturer
    h[1] = 5;   // version
    h[2] = 1;   // run-length encoded
    h[3] = static_cast<std::uint8_t>(planeBits);
    Put16(h + 4, 1);  // window left, top, right, bottom: 1 to 32 both ways
    Put16(h + 6, 1);
    Put16(h + 8, 32);
    Put16(h + 10, 32);
    Put16(h + 12, 96);  // dots per inch
    Put16(h + 14, 96);
    // The 16 triples fill bytes 16 to 63, just short of the plane count at 65.
    if (depth == 4) QuadsToTriples(table, 16, h + 16);
    h[65] = static_cast<std::uint8_t>(planes);
    Put16(h + 66, static_cast<std::uint32_t>(lineBytes));
    // Inserting may move the buffer, so h must not be used from here on.
    file.insert(file.end(), encoded.begin(), encoded.end());
    if (depth == 8) {
        file.push_back(0x0C);
        // Taken after the 0x0C marker, so the palette starts right behind it and the trailer is 1
        // + 768 bytes.
        const std::size_t at = file.size();
        file.resize(at + 768);
        QuadsToTriples(table, 256, file.data() + at);
    }
    return file;
}

WriteResult WritePcxFile(const Canvas& canvas, const std::string& path, int depth) {
    const auto bytes = BuildPcxFileBytes(canvas, depth);
    if (bytes.empty()) return {false, "unsupported colour depth " + std::to_string(depth)};
    return WriteFileSafely(path, bytes);
}

}  // namespace gc

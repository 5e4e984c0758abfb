/*
 * Lays out a one-image icon or cursor in memory and hands the bytes to the file writer. The
 * builder sizes one zeroed buffer from the depth, then the reduction and palette code fill slices
 * of it in place. A cursor is the finished icon with its type and hotspot fields changed. The
 * builders signal failure by an empty vector, which the save functions turn into a message before
 * anything is written.
 */
#include "core/iconfile/icon_writer.h"

#include <cstring>

#include "core/io/little_endian.h"
#include "core/reduce/palette.h"
#include "core/reduce/reduce.h"

namespace gc {

namespace {

// Four bytes per entry: 2, 16 and 256 entries at 1, 4 and 8 bits, one at 24. The 0 for 32 bits is
// a real size, so a bad depth has to be caught through ColourBitsSize instead.
int TableSize(int depth) {
    switch (depth) {
        case 1:
            return 8;
        case 4:
            return 64;
        case 8:
            return 1024;
        case 24:
            return 4;
        default:
            return 0;
    }
}

// Colour bits of the 32 by 32 picture at depth, 32 bits included.
int ColourBitsSize(int depth) { return depth == 32 ? 4096 : CanvasBitsSize(depth); }

// At 32 bits: blue, green, red and alpha, alpha 0 (and black) on the key and
// 255 elsewhere, rows bottom-up, and the mask that says the same.
void AlphaBits(const Canvas& canvas, std::uint8_t* bits, std::uint8_t* mask) {
    for (int r = 0; r < 32; ++r) {
        const int y = 31 - r;
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = bits + 128 * r + 4 * x;
            const Colour c = canvas.GetPixel(x, y);
            if (raster::Rgb24(c) == TransparentKey) {
                // Both buffers must arrive zeroed: the bit is ORed in, and a key pixel's four
                // colour bytes are left untouched. For x = 10 this sets 0x20 in byte 1 of the row.
                mask[4 * r + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
                continue;
            }
            p[0] = static_cast<std::uint8_t>(raster::BlueOf(c));
            p[1] = static_cast<std::uint8_t>(raster::GreenOf(c));
            p[2] = static_cast<std::uint8_t>(raster::RedOf(c));
            p[3] = 255;
        }
    }
}

}  // namespace

int IconFileSize(int depth) {
    const int bits = ColourBitsSize(depth);
    // At 4 bits this is 22 + 40 + 64 + 512 + 128 = 766, the last term being 32 mask rows of 4
    // bytes.
    return bits == 0 ? 0 : 22 + 40 + TableSize(depth) + bits + 128;
}

std::vector<std::uint8_t> BuildIconFileBytes(const Canvas& canvas, int depth, int method) {
    const int bitsSize = ColourBitsSize(depth);
    if (bitsSize == 0 || canvas.Width() != 32 || canvas.Height() != 32) return {};
    const int tableSize = TableSize(depth);
    const auto imageBytes = static_cast<std::uint32_t>(40 + tableSize + bitsSize + 128);
    std::vector<std::uint8_t> out(22 + imageBytes, 0);
    std::uint8_t* p = out.data();

    // Directory and its one entry.
    Put16(p + 2, 1);
    Put16(p + 4, 1);
    p[6] = 32;
    p[7] = 32;
    p[8] = depth == 4 ? 16 : 0;
    Put32(p + 14, imageBytes);
    Put32(p + 18, 22);

    CanvasHeader header;
    // Twice the picture's height, because an icon's header counts the 32 mask rows along with the
    // 32 colour rows.
    header.biHeight = 64;
    header.biBitCount = static_cast<std::uint16_t>(depth);
    header.biSizeImage = static_cast<std::uint32_t>(bitsSize + 128);
    // The one entry at 24 bits must be declared, or a reader would take its 4 bytes for pixels. At
    // 1 and 4 bits, 0 stands for the full table.
    header.biClrUsed = depth == 8 ? 256 : depth == 24 ? 1 : 0;
    const auto headerBytes = header.Serialize();
    std::memcpy(p + 22, headerBytes.data(), headerBytes.size());

    std::uint8_t* table = p + 62;
    std::span<std::uint8_t> bits(p + 62 + tableSize, static_cast<std::size_t>(bitsSize));
    std::span<std::uint8_t, 128> mask(p + 62 + tableSize + bitsSize, 128);
    if (depth == 32) {
        AlphaBits(canvas, bits.data(), mask.data());
        return out;
    }
    if (depth == 8 && (method & (PaletteHigh | PaletteExtreme))) {
        // The palette methods work on a copy in which the key colour is black:
        // the 24-bit colour bits of the canvas, made with the mask in one pass.
        Canvas copy(32, 32);
        ReduceCanvasForIcon(canvas, 24, TransparentKey,
                            std::span<std::uint8_t>(copy.Bits(), copy.ByteSize()), mask);
        const std::span<std::uint8_t, 1024> palette(table, 1024);
        // High wins when both bits are set, so method 3 builds the exact palette.
        if (method & PaletteHigh) {
            BuildExactPalette(bits.first<1024>(), copy, palette);
        } else {
            BuildSampledPalette(bits.first<1024>(), copy, palette);
        }
        PointMaskedPixelsAtBlack(bits.first<1024>(), copy, palette, mask);
        return out;
    }
    // The standard tables: the colour bits of the canvas with the key as black.
    ReduceCanvasForIcon(canvas, depth, TransparentKey, bits, mask);
    if (depth == 24) {
        std::memset(table, 0x20, 4);
    } else {
        const auto entries = ReductionTableBytes(depth);
        std::memcpy(table, entries.data(), entries.size());
    }
    return out;
}

std::vector<std::uint8_t> BuildCursorFileBytes(const Canvas& canvas, int depth, int method,
                                               int hotX, int hotY) {
    if (hotX < 0 || hotX > 31 || hotY < 0 || hotY > 31) return {};
    auto bytes = BuildIconFileBytes(canvas, depth, method);
    if (bytes.empty()) return bytes;
    Put16(bytes.data() + 2, 2);
    Put16(bytes.data() + 10, static_cast<std::uint32_t>(hotX));
    Put16(bytes.data() + 12, static_cast<std::uint32_t>(hotY));
    return bytes;
}

WriteResult SaveIconFile(const Canvas& canvas, const std::string& path, int depth, int method) {
    const auto bytes = BuildIconFileBytes(canvas, depth, method);
    if (bytes.empty()) return {false, "unsupported colour depth " + std::to_string(depth)};
    return WriteFileSafely(path, bytes);
}

WriteResult SaveCursorFile(const Canvas& canvas, const std::string& path, int depth, int method,
                           int hotX, int hotY) {
    // Tested ahead of the build so that a bad depth gets its own message and not the hotspot's.
    if (ColourBitsSize(depth) == 0) {
        return {false, "unsupported colour depth " + std::to_string(depth)};
    }
    const auto bytes = BuildCursorFileBytes(canvas, depth, method, hotX, hotY);
    if (bytes.empty()) return {false, "hotspot outside 0 to 31"};
    return WriteFileSafely(path, bytes);
}

}  // namespace gc

/*
 * Lays out a 32 by 32 canvas as a complete bitmap file in memory, then hands the bytes to the file
 * writer. The size worked out from the depth comes first: it allocates the buffer, and 0 rejects
 * the depth. GetCanvasBits then fills the colour table and the rows in place, and an empty result
 * stops the writing step before it touches the path.
 */
#include "core/export/bitmap_export.h"

#include <algorithm>
#include <array>

#include "core/io/little_endian.h"
#include "core/reduce/reduce.h"

namespace gc {

namespace {

constexpr int kFileHeaderSize = 14;

// Called only once CanvasBitsSize has accepted the depth, which keeps the shift in range.
int TableEntries(int depth) { return depth == 24 ? 0 : 1 << depth; }

}  // namespace

int BitmapFileSize(int depth) {
    const int bits = CanvasBitsSize(depth);
    if (bits == 0) return 0;
    return kFileHeaderSize + CanvasHeader::kSize + 4 * TableEntries(depth) + bits;
}

std::vector<std::uint8_t> BuildBitmapFileBytes(const Canvas& canvas, int depth) {
    const int size = BitmapFileSize(depth);
    if (size == 0 || canvas.Width() != kCanvasSide || canvas.Height() != kCanvasSide) return {};
    const int entries = TableEntries(depth);
    const int tableBytes = 4 * entries;
    // At 8 bits this is 14 + 40 + 1024 = 1078; at 24 bits there is no table and the rows start at
    // 54.
    const int rowsAt = kFileHeaderSize + CanvasHeader::kSize + tableBytes;

    // Starts zero-filled, so header bytes 6 to 9, which nothing below sets, stay 0.
    std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
    std::uint8_t* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    Put32(p + 2, static_cast<std::uint32_t>(size));
    Put32(p + 10, static_cast<std::uint32_t>(rowsAt));

    CanvasHeader header;
    header.biBitCount = static_cast<std::uint16_t>(depth);
    // The image size is stated only for the 24-bit form (0 is allowed for
    // uncompressed bitmaps and is what the indexed forms carry).
    header.biSizeImage = depth == 24 ? static_cast<std::uint32_t>(CanvasBitsSize(24)) : 0;
    header.biClrUsed = static_cast<std::uint32_t>(entries);
    header.biClrImportant = static_cast<std::uint32_t>(entries);
    const auto info = header.Serialize();
    std::copy(info.begin(), info.end(), p + kFileHeaderSize);

    const std::span<std::uint8_t> table(p + kFileHeaderSize + CanvasHeader::kSize,
                                        static_cast<std::size_t>(tableBytes));
    const std::span<std::uint8_t> bits(p + rowsAt, static_cast<std::size_t>(size - rowsAt));
    if (!GetCanvasBits(bits, depth, canvas, table)) return {};
    return file;
}

WriteResult WriteBitmapFile(const Canvas& canvas, const std::string& path, int depth) {
    const auto bytes = BuildBitmapFileBytes(canvas, depth);
    if (bytes.empty()) return {false, "unsupported colour depth " + std::to_string(depth)};
    return WriteFileSafely(path, bytes);
}

}  // namespace gc

// The working image as an uncompressed Windows bitmap at 1, 4, 8 or 24 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/io/file_writer.h"

namespace gc {

// Size of the bitmap file at depth: 190, 630, 2102 or 3126 bytes (0 otherwise).
int BitmapFileSize(int depth);

// The whole file: the 14-byte file header, the 40-byte info header, the
// reduction table of the depth and the rows bottom-up as GetCanvasBits gives
// them. Key pixels keep their colour (there is no mask). Empty for another
// depth or a canvas that is not 32 by 32.
std::vector<std::uint8_t> BuildBitmapFileBytes(const Canvas& canvas, int depth);

// Writes the file safely (see WriteFileSafely); a bad depth writes nothing.
WriteResult WriteBitmapFile(const Canvas& canvas, const std::string& path, int depth);

}  // namespace gc

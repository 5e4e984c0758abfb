// Icon and cursor files of one 32 by 32 image at 1, 4, 8, 24 or 32 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/io/file_writer.h"

namespace gc {

// The 8-bit colour method, read as bits: 1 "High", else 2 "Extreme", else "None".
enum PaletteMethod : int {
    PaletteNone = 0,
    PaletteHigh = 1,
    PaletteExtreme = 2,
};

// Size of the file written at depth: 326, 766, 2238, 3266 or 4286 bytes (0
// otherwise).
int IconFileSize(int depth);

// The whole icon file: a 22-byte directory, the 40-byte header, the colour
// table, the colour bits bottom-up (TransparentKey pixels as black) and the
// mask. At 32 bits the colour bits carry alpha, 0 where the key is and 255
// elsewhere, and there is no colour table. Empty for a depth other than 1, 4,
// 8, 24 and 32 or a canvas that is not 32 by 32. method counts at 8 bits only.
std::vector<std::uint8_t> BuildIconFileBytes(const Canvas& canvas, int depth, int method);

// The same file as a cursor: type 2, hotspot X and Y in the directory entry's
// planes and bit-count fields. Empty also when a hotspot is outside 0 to 31.
std::vector<std::uint8_t> BuildCursorFileBytes(const Canvas& canvas, int depth, int method,
                                               int hotX, int hotY);

// Writes the file safely (see WriteFileSafely). A bad depth or hotspot writes
// nothing, leaves an existing file alone and fails.
WriteResult SaveIconFile(const Canvas& canvas, const std::string& path, int depth, int method);
WriteResult SaveCursorFile(const Canvas& canvas, const std::string& path, int depth, int method,
                           int hotX, int hotY);

}  // namespace gc

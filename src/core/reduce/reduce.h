// Reduction of a 24-bit surface to 1, 4 or 8 bits with a colour table, the
// pixel fetch GetCanvasBits built on it, and the 16-colour standard table.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/raster/surface.h"

namespace gc {

using raster::Colour;

// The fixed reduction tables (entries 0x00BBGGRR), by depth 1, 4 or 8; an empty
// span for any other depth. See reduce.cpp for their structure and the rule
// that maps a colour to an entry.
std::span<const Colour> ReductionTable(int depth);

// The same table as a file holds it: 4-byte entries (blue, green, red, 0).
std::span<const std::uint8_t> ReductionTableBytes(int depth);

// The entry of ReductionTable(depth) that colour reduces to (depth 1, 4 or 8;
// 0 for other depths). A colour in the table maps to its own entry (the lowest
// one when the table holds it twice).
int ReduceColour(int depth, Colour colour);

// Replaces every pixel of surface by the colour of its entry in
// ReductionTable(depth): the picture as it looks at 1, 4 or 8 bits. False, and
// nothing changed, for another depth.
bool ReduceToTableColours(raster::Surface& surface, int depth);

// Bytes of one row of a width-pixel row at depth, padded to 4 bytes.
int DibStride(int width, int depth);

// The pixels of a 32 by 32 surface at depth 1, 4, 8 or 24 (rows bottom-up), or
// depth + 50 (51, 54, 58, 74: the same with rows top-down). bits receives
// 128, 512, 1024 or 3072 bytes; table receives the colour table as 4-byte
// entries (blue, green, red, 0): 2, 16 or 256 of them, nothing at 24 bits.
// False (nothing written) for another depth, a surface that is not 32 by 32,
// or buffers too small.
bool GetCanvasBits(std::span<std::uint8_t> bits, int depth, const raster::Surface& surface,
                   std::span<std::uint8_t> table);

// For the icon writer, in one pass: the bits GetCanvasBits gives at depth (1,
// 4, 8 or 24, rows bottom-up) for the 32 by 32 canvas with every key pixel
// painted black, and the mask (rows bottom-up, 1 where a pixel equals key).
bool ReduceCanvasForIcon(const raster::Surface& canvas, int depth, Colour key,
                         std::span<std::uint8_t> bits, std::span<std::uint8_t, 128> mask);

// Colour-bit bytes of a 32 by 32 picture at depth 1, 4, 8 or 24 (0 otherwise).
int CanvasBitsSize(int depth);

// The 16-colour table of the 4-bit reduction, as 4-byte entries (blue, green,
// red, 0): ReductionTableBytes(4), a constant from the start.
extern const std::array<std::uint8_t, 64> StandardPalette16;

// Colour of entry i of a table of 4-byte (blue, green, red, reserved) entries.
inline Colour TableColour(std::span<const std::uint8_t> table, int i) {
    const auto at = static_cast<std::size_t>(i) * 4;
    return raster::Rgb(table[at + 2], table[at + 1], table[at]);
}

}  // namespace gc

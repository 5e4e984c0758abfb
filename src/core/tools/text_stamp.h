// The text stamp's pixel work: the window renders the text without
// anti-aliasing into a 1-bit glyph mask; here the mask lands on the picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/raster/surface.h"

namespace gc {

// Every set pixel of glyphs (true = glyph), placed with the mask's 0,0 at
// (offX, offY) of target, becomes exactly colour; what falls outside target is
// clipped. Any offsets are safe.
void StampGlyphs(raster::Surface& target, const raster::MonoBitmap& glyphs, std::int64_t offX,
                 std::int64_t offY, raster::Colour colour);

// The offset typed into an offset box: its leading decimal number rounded
// halves to even (no number reads 0); a number that does not fit a 32-bit
// integer is refused and previous is kept.
std::int32_t TypedTextOffset(std::string_view text, std::int32_t previous);

}  // namespace gc

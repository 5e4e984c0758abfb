// The text stamp's pixel work: the window renders the text without
// anti-aliasing into a 1-bit glyph mask; here the mask lands on the picture.
#pragma once

#include <cstdint>

#include "raster/surface.h"

namespace gc {

// Every set pixel of glyphs (true = glyph), placed with the mask's 0,0 at
// (offX, offY) of target, becomes exactly colour; what falls outside target is
// clipped. Any offsets are safe.
void StampGlyphs(raster::Surface& target, const raster::MonoBitmap& glyphs, std::int64_t offX,
                 std::int64_t offY, raster::Colour colour);

}  // namespace gc

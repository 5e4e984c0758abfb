// Duotone: tints a rectangle by ANDing every channel with one colour.
#pragma once

#include "core/canvas/canvas.h"

namespace gc {

// The colour the Duotone dialog opens with: pure red.
constexpr Colour kDefaultDuotoneColour = 0x000000FF;

// For every pixel of the source rectangle: key stays key, any other pixel
// becomes (red AND duotone red, green AND duotone green, blue AND duotone
// blue); written into destination at the same x, y. Pixels outside the
// rectangle are untouched. False for an empty rectangle or a null surface.
bool DuotoneRect(const raster::Surface& source, int x, int y, int width, int height, Colour duotone,
                 raster::Surface& destination, Colour key);

// The picture the Duotone dialog shows and OK applies: canvas with rect toned.
raster::Surface DuotoneResult(const raster::Surface& canvas, const raster::Rect& rect,
                              Colour duotone);

}  // namespace gc

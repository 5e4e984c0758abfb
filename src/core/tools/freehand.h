// The pixel work of the freehand tools, on any surface (the Canvas in use).
#pragma once

#include <cstdint>

#include "core/raster/surface.h"

namespace gc {

// The image cell under a pointer coordinate: floor(position / (gridSide / 32)).
// Far-away or non-finite positions give a cell far outside the image (the
// result is kept within +-2^24, so later arithmetic cannot overflow).
int PointerCell(double position, int gridSide);

// How far from its cell, along either axis, a brush stamp and a spray burst
// reach at most.
constexpr int kMaxStampReach = 4;
constexpr int kMaxSprayDistance = 12;

// Eraser square of side 2 * eraserSize + 4 centred on the cell, in colour.
void DrawEraser(raster::Surface& surface, int cx, int cy, int eraserSize, raster::Colour colour);

// One of the twelve brush stamps (0 to 11; other values draw nothing).
void DrawBrushStamp(raster::Surface& surface, int brushShape, int cx, int cy,
                    raster::Colour colour);

// One spray burst at (sx, sy): 10 * spraySize + 10 points within distance
// 4, 8 or 12 of the centre, from a generator seeded with seed.
void SprayBurst(raster::Surface& surface, int sx, int sy, int spraySize, raster::Colour colour,
                std::uint64_t seed);

// Milliseconds since local midnight: the default spray seed.
std::uint64_t TimeOfDaySeed();

}  // namespace gc

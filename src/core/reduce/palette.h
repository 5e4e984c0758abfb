// The two 8-bit palettes made from the picture itself: "High" keeps the first
// 256 distinct colours, "Extreme" samples the top of the picture and maps every
// pixel to the nearest sampled colour.
#pragma once

#include <cstdint>
#include <span>

#include "core/raster/surface.h"

namespace gc {

// Both take a 32 by 32 surface (the Canvas copy with the key painted black) and
// fill indices (1024 bytes, rows bottom-up) and palette (256 entries of blue,
// green, red, 0). Everything not set stays 0. False (nothing written) when the
// surface is not 32 by 32.
bool BuildExactPalette(std::span<std::uint8_t, 1024> indices, const raster::Surface& copy,
                       std::span<std::uint8_t, 1024> palette);
bool BuildSampledPalette(std::span<std::uint8_t, 1024> indices, const raster::Surface& copy,
                         std::span<std::uint8_t, 1024> palette);

// The entry of the 256-entry palette nearest to (red, green, blue): smallest sum
// of channel differences; on a tie the entry whose cross distance
// |G - Pr| + |B - Pg| + |R - Pb| is smaller, and on equal cross distances the
// earlier one.
// Only the first entries entries take part (all 256 by default).
int NearestPaletteIndex(std::span<const std::uint8_t, 1024> palette, int red, int green, int blue,
                        int entries = 256);

// The platform draws a pixel whose mask bit is set by XOR-ing its colour onto
// the screen, so such a pixel must point at a black entry to look clear. After
// either method, when mask (128 bytes, rows bottom-up, 1 for transparent) has
// a set bit and no entry is exactly black: entry 255 becomes black, the pixels
// that pointed at it go to the nearest of entries 0 to 254 to their colour in
// copy (the surface the method read), and every masked pixel points at 255.
// Otherwise nothing changes.
void PointMaskedPixelsAtBlack(std::span<std::uint8_t, 1024> indices, const raster::Surface& copy,
                              std::span<std::uint8_t, 1024> palette,
                              std::span<const std::uint8_t, 128> mask);

}  // namespace gc

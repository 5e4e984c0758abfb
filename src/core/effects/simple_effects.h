// The effects that need no dialog: Flip, Invert, Replace color, Convert to,
// Pixelate and Shaderect. Each works in place on a surface (the Canvas), the
// ones that honour the selection on a rectangle of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/canvas/canvas.h"

namespace gc {

using raster::Rect;

// TransparentKey with every channel inverted: RGB(0, 63, 127).
Colour InverseKey();

// "Horizontal" mirrors top and bottom (the picture turns upside down),
// "Vertical" exchanges left and right. Both act on the whole 32 by 32 canvas.
void FlipHorizontal(Canvas& canvas);
void FlipVertical(Canvas& canvas);

// Every channel v inside rect becomes 255 - v; a pixel that then equals
// InverseKey becomes TransparentKey, so transparent pixels stay transparent.
void InvertColours(Canvas& canvas, const Rect& rect);

// Every pixel of rect exactly equal to from becomes to.
void ReplaceColor(Canvas& canvas, const Rect& rect, Colour from, Colour to);

// Each pixel of the whole canvas becomes its nearest colour of the fixed
// 1, 4 or 8-bit table; the canvas stays 24-bit. False for another depth.
bool ConvertTo(Canvas& canvas, int depth);

// The block size a typed Pixelate answer gives: the leading number rounded
// halves to even. Nothing (the command is refused) for a value of 0 or less,
// one that rounds to 0, or one that does not fit a 32-bit integer.
std::optional<std::int32_t> PixelateBlockSize(std::string_view answer);

// Every blockSize by blockSize block of the width by height area (from 0,0,
// blocks at the far edges clipped) takes the colour of its top-left source
// pixel; the result goes to destination at 0,0. Source and destination may be
// the same surface. False for a block size below 1 or an empty area.
bool PixelateRect(const raster::Surface& source, int width, int height, std::int32_t blockSize,
                  raster::Surface& destination);

// A checkerboard of highlight over the rectangle: pixels whose offset from the
// rectangle's top-left (dx + dy) is even take highlight unless they equal key;
// all other pixels keep their colour. False for an empty rectangle.
bool ShadeRect(raster::Surface& surface, int x, int y, int width, int height, Colour key,
               Colour highlight);

}  // namespace gc

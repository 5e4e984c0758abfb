// The one 32 by 32 working image, its header record, the transparent key colour
// and the copies that treat the key colour specially.
#pragma once

#include <array>
#include <cstdint>

#include "core/raster/ops.h"
#include "core/raster/surface.h"

namespace gc {

using raster::Colour;
using raster::MonoBitmap;

constexpr int kCanvasSide = 32;
constexpr int kCanvasStride = 96;
constexpr int kCanvasBytes = 3072;

// The colour that stands for transparency: red 255, green 192, blue 128.
constexpr Colour TransparentKey = 0x0080C0FF;

// The working image: a 32 by 32 Surface (bottom-up 96-byte rows).
using Canvas = raster::Surface;

// A fresh Canvas: 32 by 32, every pixel TransparentKey.
Canvas MakeCanvas();

// The 40-byte BITMAPINFOHEADER that every 24-bit surface is described by and
// that the file code writes. Fields are host values; Serialize gives the
// little-endian record.
struct CanvasHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = kCanvasSide;
    std::int32_t biHeight = kCanvasSide;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 24;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    static constexpr int kSize = 40;
    std::array<std::uint8_t, kSize> Serialize() const;
    // Reads a record from 40 bytes (no validation of the values).
    static CanvasHeader Parse(const std::uint8_t* bytes);
};

struct RgbParts {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RgbParts&, const RgbParts&) = default;
};

// Channels of a colour; bits 24-31 are ignored.
RgbParts SplitRGB(Colour colour);

// mask (at 0,0, width by height) := 1 where the source pixel at (x+i, y+j)
// equals key, 0 elsewhere. False when width or height is not positive or a
// surface is null.
bool CreateColorMask(const raster::Surface& source, int x, int y, int width, int height,
                     MonoBitmap& mask, Colour key);

// destination(x+i, y+j) := background(i, j) where source(x+i, y+j) equals key,
// otherwise source(x+i, y+j). False (destination untouched) when width or height
// is not positive or a surface is null. Source and destination may be the same.
bool TransparentBlit(const raster::Surface& source, int x, int y, int width, int height, Colour key,
                     const raster::Surface& background, raster::Surface& destination);

// As TransparentBlit with a background of solid fill colour.
bool FlattenOntoColor(const raster::Surface& source, int x, int y, int width, int height,
                      Colour key, Colour fill, raster::Surface& destination);

}  // namespace gc

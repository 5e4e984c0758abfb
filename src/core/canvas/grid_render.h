// The zoomed view's pixel work: the Canvas expanded into a 32-bit XRGB screen
// buffer by whole blocks, and the dotted outline that inverts what is under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/raster/surface.h"

namespace gc {

// One screen pixel 0xFFRRGGBB (the byte order of a 32-bit XRGB image).
using ScreenPixel = std::uint32_t;

// A view of a screen buffer: width by height pixels, rows strideInPixels apart.
struct ScreenBuffer {
    ScreenPixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t strideInPixels = 0;

    ScreenPixel* Row(int y) const { return pixels + y * strideInPixels; }
};

constexpr ScreenPixel ToScreenPixel(raster::Colour colour) {
    return 0xFF000000u | (static_cast<ScreenPixel>(raster::RedOf(colour)) << 16) |
           (static_cast<ScreenPixel>(raster::GreenOf(colour)) << 8) |
           static_cast<ScreenPixel>(raster::BlueOf(colour));
}

// Stretches the source rectangle 0,0 to sourceWidth,sourceHeight of source over
// the whole of destination with nearest pixels: screen pixel (x, y) shows source
// pixel (x * sourceWidth / width, y * sourceHeight / height). When the sides are
// whole multiples each source pixel becomes one solid block. The source extent is
// clipped to the source surface; nothing happens when either is empty.
void RenderGrid(const raster::Surface& source, int sourceWidth, int sourceHeight,
                const ScreenBuffer& destination);

// RenderGrid over only the screen pixels of area (clipped to destination):
// there the same pixels as RenderGrid gives, elsewhere nothing is touched.
void RenderGridArea(const raster::Surface& source, int sourceWidth, int sourceHeight,
                    const ScreenBuffer& destination, raster::Rect area);

// RenderGridArea for a screen of width by height pixels that is never held
// whole: band holds only the screen pixels of area (its 0,0 is the area's
// top-left), and they get the same pixels as RenderGrid gives there.
void RenderGridBand(const raster::Surface& source, int sourceWidth, int sourceHeight, int width,
                    int height, const ScreenBuffer& band, raster::Rect area);

// Screen pixels that all show one colour.
struct ScreenBlock {
    raster::Rect area;
    ScreenPixel pixel = 0;
};

// What RenderGridBand would put in area (clipped to the screen of width by
// height) as solid blocks instead of pixels: for each source row that shows in
// the area, its runs of source pixels of one colour, each as the block of
// screen pixels it covers within the area; rows top to bottom, each left to
// right. The blocks tile the area. blocks is cleared first.
void ScreenBlocks(const raster::Surface& source, int sourceWidth, int sourceHeight, int width,
                  int height, raster::Rect area, std::vector<ScreenBlock>& blocks);

// The screen pixels a rectangle of source cells covers when a source of
// sourceWidth by sourceHeight is rendered over a screen of width by height.
raster::Rect ScreenAreaOfCells(int width, int height, int sourceWidth, int sourceHeight,
                               raster::Rect cells);

// The cells of area (clipped to both surfaces) whose pixel differs between
// before and now, as rectangles: each row's runs of differing cells, a run
// carried down while the rows below have the same run. What a repaint of a
// change within area needs to cover and no more.
std::vector<raster::Rect> DifferingCells(const raster::Surface& before, const raster::Surface& now,
                                         raster::Rect area);

// The part of buffer inside area (clipped to the buffer) as a buffer of its
// own, its 0,0 at the area's top-left.
ScreenBuffer SubBuffer(const ScreenBuffer& buffer, raster::Rect area);

// Inverts (XOR 0xFFFFFF) every other pixel along the outline of rect, the
// pixels of its outermost columns and rows (right and bottom exclusive, so the
// outline lies inside the box), walking the outline once so no pixel is
// inverted twice. Inverted or empty boxes are normalised; parts outside the
// buffer are clipped away, the dot phase still counting them.
void InvertDottedOutline(const ScreenBuffer& destination, raster::Rect rect);

}  // namespace gc

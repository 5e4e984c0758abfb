// The canvas at other sizes, for the files that carry several: larger sizes
// by whole pixels, smaller ones by area, as sized_picture.h scales any
// picture, with the key read as transparent and the result in the canvas's
// colour order. Every writer of such files (icons and cursors of several
// sizes, X cursors) scales through these or sized_picture.h, never again
// elsewhere.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/sized_picture.h"

namespace gc {

// A picture at its own size with 8-bit alpha, rows from the top. Where alpha
// is 0 the colour is black.
struct AlphaPicture {
    int width = 0;
    int height = 0;
    std::vector<Colour> colour;  // 0x00BBGGRR
    std::vector<std::uint8_t> alpha;

    Colour ColourAt(int x, int y) const {
        return colour[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    std::uint8_t AlphaAt(int x, int y) const {
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// Pixel (x, y) takes cell (x * W / width, y * H / height) of the W by H
// picture, rounded down (so blocks are of uneven width where width is not a
// multiple of W); alpha 0 on the key, 255 elsewhere. Meant for width >= W and
// height >= H. Empty for a null picture or a size below 1.
AlphaPicture EnlargeByWholePixels(const raster::Surface& picture, Colour key, int width,
                                  int height);

// The picture at side by side pixels: whole pixels when side is at least the
// picture's width and height, otherwise shrunk by area as ShrinkByArea in
// sized_picture.h does: each pixel covers W / side by H / side cells; its
// alpha comes from the share of that area that is not the key (by rule), its
// colour is the area-weighted average of the cells that are not the key, each
// channel rounded half up (black when the pixel is transparent).
AlphaPicture ScalePicture(const raster::Surface& picture, Colour key, int side, AlphaRule rule);

}  // namespace gc

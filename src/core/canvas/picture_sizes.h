// The picture at other sizes, for the files that carry several: larger sizes
// by whole pixels, smaller ones by area. This is the one scaling rule of every
// writer of such files (icons and cursors of several sizes, X cursors): call
// ScalePicture, or ShrinkByArea and EnlargeByWholePixels directly, rather than
// scaling again elsewhere.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas/canvas.h"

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

// How shrinking turns the part of a pixel's area that is the key into alpha.
enum class AlphaRule {
    // Alpha is the share of the area that is not the key, times 255, rounded
    // half up (16 from 32: 0, 64, 128, 191 or 255): for 32-bit images.
    Coverage,
    // Alpha 0 when at least half of the area is the key, else 255: for images
    // that have only a mask.
    Threshold,
};

// Pixel (x, y) takes cell (x * W / width, y * H / height) of the W by H
// picture, rounded down (so blocks are of uneven width where width is not a
// multiple of W); alpha 0 on the key, 255 elsewhere. Meant for width >= W and
// height >= H. Empty for a null picture or a size below 1.
AlphaPicture EnlargeByWholePixels(const raster::Surface& picture, Colour key, int width,
                                  int height);

// Each pixel covers W / width by H / height cells of the W by H picture; its
// alpha comes from the share of that area that is not the key (by rule), and
// its colour is the area-weighted average of the cells that are not the key,
// each channel rounded half up (black when the pixel is transparent). Meant
// for width <= W and height <= H. Empty for a null picture or a size below 1.
AlphaPicture ShrinkByArea(const raster::Surface& picture, Colour key, int width, int height,
                          AlphaRule rule);

// The picture at side by side pixels: whole pixels when side is at least the
// picture's width and height, by area otherwise.
AlphaPicture ScalePicture(const raster::Surface& picture, Colour key, int side, AlphaRule rule);

}  // namespace gc

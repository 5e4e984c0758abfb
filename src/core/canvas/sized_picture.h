// A picture with any alpha (read from a 32-bit or PNG image) at any size, and
// the two ways of bringing one to another size: whole pixels when enlarging,
// area averaging when shrinking. Over a picture whose alpha is 0 or 255 it
// gives what picture_sizes.h gives the canvas; the canvas itself is scaled
// there.
#pragma once

#include <cstdint>
#include <vector>

#include "core/canvas/canvas.h"

namespace gc {

// Pixels 0xAARRGGBB, not premultiplied, row-major from the top.
struct ArgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const ArgbPicture&, const ArgbPicture&) = default;
};

constexpr std::uint32_t ArgbAlpha(std::uint32_t p) { return p >> 24; }

// The canvas as a picture: TransparentKey is alpha 0 (and black), every other
// pixel its colour at alpha 255.
ArgbPicture PictureOfCanvas(const Canvas& canvas);

// source at width by height (each at least 1). When neither side shrinks,
// pixel (x, y) takes source pixel (x * W / width, y * H / height), rounded
// down: whole pixels, blocks of uneven width where the sizes do not divide.
// Otherwise each pixel averages the source area under it: its alpha is the
// area-weighted mean alpha, its colour the mean weighted by area and alpha
// (over binary alpha: the share of the area that is opaque, and the mean
// colour of the opaque part), each rounded half up.
ArgbPicture ScalePicture(const ArgbPicture& source, int width, int height);

// A point of a picture width by height moved to the same place at
// newWidth by newHeight, rounded down.
inline int ScaleCoordinate(int value, int side, int newSide) {
    return side > 0 ? static_cast<int>(static_cast<long long>(value) * newSide / side) : 0;
}

}  // namespace gc

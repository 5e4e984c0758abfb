// A picture with any alpha (read from a 32-bit or PNG image) at any size, and
// the two ways of bringing one to another size: whole pixels when enlarging,
// area averaging when shrinking. These are the only scaling rules of the files
// of several sizes; picture_sizes.h applies them to the canvas.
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

// The canvas as a picture: the key is alpha 0 (and black), every other pixel
// its colour at alpha 255.
ArgbPicture PictureOfCanvas(const Canvas& canvas, Colour key = TransparentKey);

// How shrinking turns the alpha under a pixel into the pixel's alpha.
enum class AlphaRule {
    // The area-weighted mean alpha, rounded half up (over binary alpha, 16
    // from 32: 0, 64, 128, 191 or 255): for 32-bit images and X cursors.
    Coverage,
    // 0 when that mean is at most half of 255 (over binary alpha: at least
    // half of the area is transparent), else 255: for images that have only
    // a mask.
    Threshold,
};

// Pixel (x, y) takes source pixel (x * W / width, y * H / height) of the W by
// H source, rounded down: whole pixels, blocks of uneven width where the sizes
// do not divide. Meant for width >= W and height >= H.
ArgbPicture EnlargeByWholePixels(const ArgbPicture& source, int width, int height);

// Each pixel covers W / width by H / height source pixels; its alpha comes
// from the alpha of that area (by rule), its colour is the mean weighted by
// area and alpha (over binary alpha: the mean colour of the opaque part),
// each channel rounded half up; transparent black where the alpha is 0.
// Meant for width <= W and height <= H.
ArgbPicture ShrinkByArea(const ArgbPicture& source, int width, int height, AlphaRule rule);

// source at width by height: whole pixels when neither side shrinks, by area
// otherwise. Both are empty for an empty source or a size below 1.
ArgbPicture ScalePicture(const ArgbPicture& source, int width, int height,
                         AlphaRule rule = AlphaRule::Coverage);

// A point of a picture width by height moved to the same place at
// newWidth by newHeight, rounded down.
inline int ScaleCoordinate(int value, int side, int newSide) {
    return side > 0 ? static_cast<int>(static_cast<long long>(value) * newSide / side) : 0;
}

}  // namespace gc

/*
 * Scales a canvas by turning it into an ArgbPicture with the key transparent, calling the scaler
 * for such pictures, and splitting the result into separate colour and alpha arrays.
 */
#include "core/canvas/picture_sizes.h"

namespace gc {

namespace {

// The scaled picture in the canvas's colour order, alpha apart.
AlphaPicture Split(const ArgbPicture& picture) {
    AlphaPicture out;
    out.width = picture.width;
    out.height = picture.height;
    out.colour.resize(picture.pixels.size());
    out.alpha.resize(picture.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t p = picture.pixels[i];
        out.colour[i] = raster::Rgb(static_cast<int>((p >> 16) & 0xFF),
                                    static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
        out.alpha[i] = static_cast<std::uint8_t>(ArgbAlpha(p));
    }
    return out;
}

}  // namespace

AlphaPicture EnlargeByWholePixels(const raster::Surface& picture, Colour key, int width,
                                  int height) {
    // The inner call passes an ArgbPicture and so picks the overload from sized_picture.h; it does
    // not call this function again.
    return Split(EnlargeByWholePixels(PictureOfCanvas(picture, key), width, height));
}

AlphaPicture ScalePicture(const raster::Surface& picture, Colour key, int side, AlphaRule rule) {
    return Split(ScalePicture(PictureOfCanvas(picture, key), side, side, rule));
}

}  // namespace gc

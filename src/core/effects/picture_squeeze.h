// The picture import's squeeze: a rectangle of a picture of any size brought
// to the 32 by 32 Canvas by area averaging, in one pass over the picture's
// rows, so a photograph is never copied into a surface of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/canvas/canvas.h"

namespace gc {

// A picture read one row at a time.
struct PictureRows {
    int width = 0;
    int height = 0;
    // The row at y (0 = top): width words 0xAARRGGBB; the alpha byte is
    // ignored (transparent pixels are composited before).
    std::function<const std::uint32_t*(int y)> row;
};

// Every Canvas pixel becomes the coverage-weighted average of the picture
// pixels under it, whatever the rectangle's proportions (64-bit box weights,
// rounded to the nearest). The rectangle is normalised and clamped to the
// picture; nothing when that leaves it empty.
std::optional<Canvas> SqueezePicture(const PictureRows& picture, raster::Rect rect);

}  // namespace gc

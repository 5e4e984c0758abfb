// Resample: scales a rectangle of the canvas to a new size at a new place,
// clearing the place it came from.
#pragma once

#include <string_view>

#include "core/canvas/canvas.h"

namespace gc {

// Largest size or offset, either way, that Resample takes; typed values
// beyond it are clamped to it.
constexpr int kResampleLimit = 32767;

// A typed size or offset: the leading number rounded halves to even, clamped
// to -32767 to 32767.
int ResampleValue(std::string_view text);

// Where the source rectangle goes: offsets in image cells (not relative to the
// source) and the new size; a negative width or height mirrors along that
// axis, the target then extending left of x or above y.
struct ResampleTarget {
    int x = 0;
    int y = 0;
    int width = kCanvasSide;
    int height = kCanvasSide;
};

// The picture the Resample dialog shows and OK applies: canvas with source
// cleared to TransparentKey, then source stretched by area averaging onto the
// target (clipped to the canvas). The work is bounded by the canvas size
// whatever the target's size.
raster::Surface ResampleResult(const raster::Surface& canvas, const raster::Rect& source,
                               const ResampleTarget& target);

}  // namespace gc

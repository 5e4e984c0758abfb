// Earthquake: inside a rectangle the rows shift alternately right and left.
#pragma once

#include <string_view>

#include "core/canvas/canvas.h"

namespace gc {

// The intensity a typed text gives for a rectangle width wide: the leading
// number rounded halves to even, clamped to 0 to width.
int QuakeIntensity(std::string_view text, int width);

// The shaken copy of the source rectangle, written into destination at the
// same x, y. Rows 0, 2, 4, ... of the rectangle move intensity pixels right,
// rows 1, 3, ... left; with showEnds the pixels pushed out come back in at the
// other end, otherwise the gap is TransparentKey. The intensity is clamped to 0
// to width. False (destination untouched) for an empty rectangle.
bool QuakeRect(const raster::Surface& source, int x, int y, int width, int height, int intensity,
               raster::Surface& destination, bool showEnds);

// The picture the Earthquake dialog shows and OK applies: canvas with rect shaken.
raster::Surface EarthquakeResult(const raster::Surface& canvas, const raster::Rect& rect,
                                 int intensity, bool showEnds);

}  // namespace gc

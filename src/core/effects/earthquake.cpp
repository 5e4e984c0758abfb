/*
 * Shifts alternate rows of a rectangle sideways. QuakeRect builds the shaken rows in a temporary
 * surface and copies them to the destination in one step; EarthquakeResult applies that to a copy
 * of the canvas.
 */
#include "core/effects/earthquake.h"

#include <algorithm>

#include "core/canvas/typed_number.h"

namespace gc {

int QuakeIntensity(std::string_view text, int width) {
    // Clamping comes before the cast, so an infinite reading becomes width and fits an int; a
    // negative width counts as 0 to keep the bounds in order.
    const double value = std::clamp(ReadLeadingNumber(text), 0.0, std::max(width, 0) * 1.0);
    return static_cast<int>(RoundHalfEven(value));
}

bool QuakeRect(const raster::Surface& source, int x, int y, int width, int height, int intensity,
               raster::Surface& destination, bool showEnds) {
    if (source.IsNull() || destination.IsNull()) return false;
    raster::Surface temp(width, height);
    if (temp.IsNull()) return false;
    const int n = std::clamp(intensity, 0, width);
    if (!showEnds) temp.Fill(TransparentKey);
    for (int i = 0; i < height; i += 2) {
        // With width 8 and n 3, source columns 0 to 4 land on 3 to 7, and with showEnds columns 5
        // to 7 fill 0 to 2.
        raster::BitBlt(temp, n, i, width - n, 1, source, x, y + i);
        if (showEnds) raster::BitBlt(temp, 0, i, n, 1, source, x + width - n, y + i);
        // An odd height ends on a right-shifted row that has no partner.
        if (i + 1 >= height) break;
        raster::BitBlt(temp, 0, i + 1, width - n, 1, source, x + n, y + i + 1);
        if (showEnds) raster::BitBlt(temp, width - n, i + 1, n, 1, source, x, y + i + 1);
    }
    return raster::BitBlt(destination, x, y, width, height, temp, 0, 0);
}

raster::Surface EarthquakeResult(const raster::Surface& canvas, const raster::Rect& rect,
                                 int intensity, bool showEnds) {
    raster::Surface result = canvas;
    QuakeRect(canvas, rect.left, rect.top, rect.Width(), rect.Height(), intensity, result,
              showEnds);
    return result;
}

}  // namespace gc

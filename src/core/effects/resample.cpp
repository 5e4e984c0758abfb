/*
 * Turns typed sizes into bounded integers and builds the resampled picture on a copy, leaving the
 * canvas it is given unchanged.
 */
#include "core/effects/resample.h"

#include <algorithm>

#include "core/canvas/typed_number.h"

namespace gc {

int ResampleValue(std::string_view text) {
    const double value =
        std::clamp(ReadLeadingNumber(text), -1.0 * kResampleLimit, 1.0 * kResampleLimit);
    return static_cast<int>(RoundHalfEven(value));
}

raster::Surface ResampleResult(const raster::Surface& canvas, const raster::Rect& source,
                               const ResampleTarget& target) {
    raster::Surface result = canvas;
    raster::FillRect(result, source, TransparentKey);
    const auto limit = [](int v) { return std::clamp(v, -kResampleLimit, kResampleLimit); };
    // Reads from canvas, not result: the source rectangle is already cleared in result, and the
    // target may overlap it.
    raster::StretchBlt(result, limit(target.x), limit(target.y), limit(target.width),
                       limit(target.height), canvas, source.left, source.top, source.Width(),
                       source.Height(), raster::StretchMode::Halftone);
    return result;
}

}  // namespace gc

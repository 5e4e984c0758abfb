#include "core/tools/text_stamp.h"

#include <algorithm>

#include "core/canvas/typed_number.h"

namespace gc {

void StampGlyphs(raster::Surface& target, const raster::MonoBitmap& glyphs, std::int64_t offX,
                 std::int64_t offY, raster::Colour colour) {
    if (target.IsNull() || glyphs.IsNull()) return;
    // Offsets this far out place nothing; clamping keeps the sums below exact.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    offX = std::clamp(offX, -kFar, kFar);
    offY = std::clamp(offY, -kFar, kFar);
    // The rows and columns of target that the mask covers, worked out in 64
    // bits so any offset is safe.
    const std::int64_t left = std::max<std::int64_t>(0, offX);
    const std::int64_t top = std::max<std::int64_t>(0, offY);
    const std::int64_t right = std::min<std::int64_t>(target.Width(), offX + glyphs.Width());
    const std::int64_t bottom = std::min<std::int64_t>(target.Height(), offY + glyphs.Height());
    for (std::int64_t y = top; y < bottom; ++y)
        for (std::int64_t x = left; x < right; ++x)
            if (glyphs.Get(static_cast<int>(x - offX), static_cast<int>(y - offY)))
                target.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
}

std::int32_t TypedTextOffset(std::string_view text, std::int32_t previous) {
    return TypedInt32(text).value_or(previous);
}

}  // namespace gc

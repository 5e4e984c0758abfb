#include "canvas/grid_render.h"

#include <algorithm>
#include <cstring>

namespace gc {

void RenderGrid(const raster::Surface& source, int sourceWidth, int sourceHeight,
                const ScreenBuffer& destination) {
    sourceWidth = std::min(sourceWidth, source.Width());
    sourceHeight = std::min(sourceHeight, source.Height());
    const int width = destination.width;
    const int height = destination.height;
    if (source.IsNull() || sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0 ||
        destination.pixels == nullptr) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(ScreenPixel);
    int previousSourceRow = -1;
    ScreenPixel* previousRow = nullptr;
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * sourceHeight / height);
        ScreenPixel* row = destination.Row(y);
        if (sy == previousSourceRow) {
            // The rest of a block's rows are copies of its first.
            std::memcpy(row, previousRow, rowBytes);
            continue;
        }
        const std::uint8_t* bgr = source.Row(sy);
        for (int sx = 0; sx < sourceWidth; ++sx) {
            // Screen columns whose source column is sx: ceil(sx * w / sw) up to
            // ceil((sx + 1) * w / sw).
            const auto x0 = static_cast<int>(
                (static_cast<std::int64_t>(sx) * width + sourceWidth - 1) / sourceWidth);
            const auto x1 = static_cast<int>(
                (static_cast<std::int64_t>(sx + 1) * width + sourceWidth - 1) / sourceWidth);
            const ScreenPixel pixel = 0xFF000000u | (ScreenPixel{bgr[3 * sx + 2]} << 16) |
                                      (ScreenPixel{bgr[3 * sx + 1]} << 8) |
                                      ScreenPixel{bgr[3 * sx]};
            std::fill(row + x0, row + x1, pixel);
        }
        previousSourceRow = sy;
        previousRow = row;
    }
}

namespace {

// Inverts the pixel if its place along the outline is an even one and it lies
// inside the buffer.
void InvertDot(const ScreenBuffer& buffer, int x, int y, std::int64_t phase) {
    if ((phase & 1) == 0 && x >= 0 && y >= 0 && x < buffer.width && y < buffer.height) {
        buffer.Row(y)[x] ^= 0x00FFFFFFu;
    }
}

}  // namespace

void InvertDottedOutline(const ScreenBuffer& destination, raster::Rect rect) {
    rect = rect.Normalised();
    if (rect.IsEmpty() || destination.pixels == nullptr) return;
    const std::int64_t left = rect.left;
    const std::int64_t top = rect.top;
    const std::int64_t right = std::int64_t{rect.right} - 1;
    const std::int64_t bottom = std::int64_t{rect.bottom} - 1;
    // The outline is walked clockwise from the top-left corner; each edge only
    // over the part that can touch the buffer, its dot phase computed from the
    // distance walked so far.
    const std::int64_t w = destination.width;
    const std::int64_t h = destination.height;
    auto clampX = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, w); };
    auto clampY = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, h); };

    for (std::int64_t x = clampX(left); x <= clampX(right); ++x) {
        InvertDot(destination, static_cast<int>(x), static_cast<int>(top), x - left);
    }
    const std::int64_t afterTop = right - left + 1;
    for (std::int64_t y = clampY(top + 1); y <= clampY(bottom); ++y) {
        InvertDot(destination, static_cast<int>(right), static_cast<int>(y),
                  afterTop + (y - top - 1));
    }
    const std::int64_t afterRight = afterTop + (bottom - top);
    if (bottom > top) {
        for (std::int64_t x = clampX(right - 1); x >= clampX(left); --x) {
            InvertDot(destination, static_cast<int>(x), static_cast<int>(bottom),
                      afterRight + (right - 1 - x));
        }
    }
    const std::int64_t afterBottom = afterRight + (right - left);
    if (right > left) {
        for (std::int64_t y = clampY(bottom - 1); y > clampY(top); --y) {
            InvertDot(destination, static_cast<int>(left), static_cast<int>(y),
                      afterBottom + (bottom - 1 - y));
        }
    }
}

}  // namespace gc

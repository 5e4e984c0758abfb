/*
 * Builds and edits the two pixel buffers and does the box arithmetic for Rect. Both constructors
 * share one size check and keep the zero defaults when it fails, so Contains is then false
 * everywhere and the pixel accessors need no null test. Surface pixels are reached through Row,
 * which maps a top-down y to bottom-up storage.
 */
#include "core/raster/surface.h"

#include <algorithm>

namespace gc::raster {

Rect Rect::Normalised() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

Rect Rect::Intersected(const Rect& other) const {
    Rect r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
           std::min(bottom, other.bottom)};
    // Boxes that don't overlap can give right < left; every empty result becomes the zero Rect, so
    // they compare equal.
    if (r.IsEmpty()) return {};
    return r;
}

namespace {
bool SizeAllowed(int width, int height) {
    // The area limit binds too: at width 16384 the height may be at most 4096.
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           std::int64_t{width} * height <= kMaxSurfacePixels;
}
}  // namespace

Surface::Surface(int width, int height) {
    if (!SizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    // Rounds up to a multiple of 4: width 5 needs 15 bytes and gets 16.
    stride_ = (width * 3 + 3) & ~3;
    bytes_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height), 0);
}

Colour Surface::GetPixel(int x, int y) const {
    if (!Contains(x, y)) return kInvalidColour;
    const std::uint8_t* p = Row(y) + 3 * x;
    return Rgb(p[2], p[1], p[0]);
}

bool Surface::SetPixel(int x, int y, Colour colour) {
    if (!Contains(x, y)) return false;
    std::uint8_t* p = Row(y) + 3 * x;
    p[0] = static_cast<std::uint8_t>(BlueOf(colour));
    p[1] = static_cast<std::uint8_t>(GreenOf(colour));
    p[2] = static_cast<std::uint8_t>(RedOf(colour));
    return true;
}

void Surface::Fill(Colour colour) {
    if (IsNull()) return;
    std::uint8_t* first = Row(height_ - 1);  // lowest address
    for (int x = 0; x < width_; ++x) {
        first[3 * x] = static_cast<std::uint8_t>(BlueOf(colour));
        first[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(colour));
        first[3 * x + 2] = static_cast<std::uint8_t>(RedOf(colour));
    }
    // Stops before the bottom row, the source; padding is copied along, and operator== compares
    // it.
    for (int y = 0; y < height_ - 1; ++y) std::copy_n(first, stride_, Row(y));
}

MonoBitmap::MonoBitmap(int width, int height) {
    if (!SizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    bits_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

bool MonoBitmap::Get(int x, int y) const {
    if (!Contains(x, y)) return false;
    return bits_[static_cast<std::size_t>(y) * width_ + x] != 0;
}

bool MonoBitmap::Set(int x, int y, bool value) {
    if (!Contains(x, y)) return false;
    bits_[static_cast<std::size_t>(y) * width_ + x] = value ? 1 : 0;
    return true;
}

// A null bitmap has no bytes, so nothing happens.
void MonoBitmap::Fill(bool value) { std::fill(bits_.begin(), bits_.end(), value ? 1 : 0); }

}  // namespace gc::raster

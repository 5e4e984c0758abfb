// Solid fills, inversion and the monochrome pattern fill.
#include "core/raster/ops.h"
#include "core/raster/raster_detail.h"

namespace gc::raster {

// Right and bottom edges are exclusive: left 2 and right 5 fill columns 2, 3 and 4. A null surface
// is the only case that returns false.
bool FillRect(Surface& dst, const Rect& rect, Colour colour) {
    if (dst.IsNull()) return false;
    const Rect r = detail::ClipRect(rect, dst.Width(), dst.Height());
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = dst.Row(y) + 3 * r.left;
        for (int x = r.left; x < r.right; ++x, p += 3) detail::PutPixel(p, colour, Rop::Copy);
    }
    return true;
}

bool FillRect(MonoBitmap& dst, const Rect& rect, bool value) {
    if (dst.IsNull()) return false;
    const Rect r = detail::ClipRect(rect, dst.Width(), dst.Height());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) dst.Set(x, y, value);
    return true;
}

// Complements every channel byte, 0x20 becoming 0xDF, so a second call with the same rectangle
// restores the picture.
bool InvertRect(Surface& dst, const Rect& rect) {
    if (dst.IsNull()) return false;
    const Rect r = detail::ClipRect(rect, dst.Width(), dst.Height());
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = dst.Row(y) + 3 * r.left;
        for (int b = 0; b < 3 * r.Width(); ++b) p[b] = static_cast<std::uint8_t>(~p[b]);
    }
    return true;
}

bool InvertRect(MonoBitmap& dst, const Rect& rect) {
    if (dst.IsNull()) return false;
    const Rect r = detail::ClipRect(rect, dst.Width(), dst.Height());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) dst.Set(x, y, !dst.Get(x, y));
    return true;
}

namespace {
// (v - origin) mod size, never negative, without overflow.
int PatternIndex(int v, int origin, int size) {
    // The subtraction is done in 64 bits because v - origin can leave the int range. C++
    // remainders take the sign of the dividend: v 2, origin 5, size 8 gives -3, and adding 8 makes
    // 5.
    const std::int64_t m = (std::int64_t{v} - origin) % size;
    return static_cast<int>(m < 0 ? m + size : m);
}
}  // namespace

// Tiles the pattern over the rectangle. Its phase comes from the origin and the surface
// coordinates, not from the rectangle's corner, so neighbouring fills with the same origin join
// without a seam and clipping does not shift the pattern.
bool PatBlt(Surface& dst, const Rect& rect, const MonoBitmap& pattern, int originX, int originY,
            Colour textColour, Colour bkColour, Rop rop) {
    if (dst.IsNull() || pattern.IsNull()) return false;
    const Rect r = detail::ClipRect(rect, dst.Width(), dst.Height());
    for (int y = r.top; y < r.bottom; ++y) {
        const int py = PatternIndex(y, originY, pattern.Height());
        std::uint8_t* p = dst.Row(y) + 3 * r.left;
        for (int x = r.left; x < r.right; ++x, p += 3) {
            // Set bits take bkColour and clear bits textColour, as in the 1-bit to colour BitBlt.
            const bool bit = pattern.Get(PatternIndex(x, originX, pattern.Width()), py);
            detail::PutPixel(p, bit ? bkColour : textColour, rop);
        }
    }
    return true;
}

}  // namespace gc::raster

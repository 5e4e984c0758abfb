// Pixel buffers: the 24-bit Surface laid out like a bottom-up device-independent
// bitmap, and its 1-bit counterpart MonoBitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gc::raster {

// 0x00BBGGRR, red in the low byte. Bits 24-31 are ignored wherever a colour is
// compared or split.
using Colour = std::uint32_t;

constexpr Colour kInvalidColour = 0xFFFFFFFFu;  // GetPixel outside the surface

constexpr Colour Rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr Colour Rgb24(Colour c) { return c & 0x00FFFFFFu; }

// Left/top inclusive, right/bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // The same box with left <= right and top <= bottom.
    Rect Normalised() const;
    Rect Intersected(const Rect& other) const;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Largest side and area a surface may have; anything larger fails to be made.
constexpr int kMaxSurfaceSide = 16384;
constexpr std::int64_t kMaxSurfacePixels = std::int64_t{1} << 26;

// A 24-bit picture. Storage is bottom-up rows of blue, green, red bytes, each row
// padded to a multiple of 4 bytes; at 32 by 32 that is 96-byte rows, 3072 bytes.
// Accessors take (x, y) with 0,0 at the top-left. A default-made surface, or one
// asked for with a side of 0 or below or beyond the limits, is null: every
// operation on it does nothing and reports failure.
class Surface {
  public:
    Surface() = default;
    Surface(int width, int height);  // filled with black

    bool IsNull() const { return width_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    // The raw bottom-up bytes (Stride() * Height()).
    std::uint8_t* Bits() { return bytes_.data(); }
    const std::uint8_t* Bits() const { return bytes_.data(); }
    std::size_t ByteSize() const { return bytes_.size(); }

    // Start of the row that is shown at y (0 = top).
    std::uint8_t* Row(int y) { return bytes_.data() + RowOffset(y); }
    const std::uint8_t* Row(int y) const { return bytes_.data() + RowOffset(y); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Colour GetPixel(int x, int y) const;         // kInvalidColour outside
    bool SetPixel(int x, int y, Colour colour);  // false outside
    void Fill(Colour colour);

    friend bool operator==(const Surface&, const Surface&) = default;

  private:
    std::size_t RowOffset(int y) const {
        return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(stride_);
    }
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// A 1-bit picture: each pixel is 0 (black) or 1 (white). Same null rules as Surface.
class MonoBitmap {
  public:
    MonoBitmap() = default;
    MonoBitmap(int width, int height);  // all 0

    bool IsNull() const { return width_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    bool Get(int x, int y) const;        // false outside
    bool Set(int x, int y, bool value);  // false outside
    void Fill(bool value);

    friend bool operator==(const MonoBitmap&, const MonoBitmap&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;  // one byte per pixel, row-major from the top
};

}  // namespace gc::raster

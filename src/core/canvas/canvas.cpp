/*
 * Makes the blank working image, converts its header to and from the 40-byte record, and splits
 * colours into channels. Serialize and Parse must agree on each offset, so a change to one needs
 * the same change in the other.
 */
#include "core/canvas/canvas.h"

#include "core/io/little_endian.h"

namespace gc {

Canvas MakeCanvas() {
    Canvas canvas(kCanvasSide, kCanvasSide);
    canvas.Fill(TransparentKey);
    return canvas;
}

// Writing field by field keeps host byte order and struct padding out of the record. Signed fields
// pass through as bit patterns: a height of -32 is stored as 0xFFFFFFE0, and the cast in Parse
// brings it back.
std::array<std::uint8_t, CanvasHeader::kSize> CanvasHeader::Serialize() const {
    std::array<std::uint8_t, kSize> out{};
    Put32(&out[0], biSize);
    Put32(&out[4], static_cast<std::uint32_t>(biWidth));
    Put32(&out[8], static_cast<std::uint32_t>(biHeight));
    Put16(&out[12], biPlanes);
    Put16(&out[14], biBitCount);
    Put32(&out[16], biCompression);
    Put32(&out[20], biSizeImage);
    Put32(&out[24], static_cast<std::uint32_t>(biXPelsPerMeter));
    Put32(&out[28], static_cast<std::uint32_t>(biYPelsPerMeter));
    Put32(&out[32], biClrUsed);
    Put32(&out[36], biClrImportant);
    return out;
}

CanvasHeader CanvasHeader::Parse(const std::uint8_t* b) {
    CanvasHeader h;
    h.biSize = Get32(b);
    h.biWidth = static_cast<std::int32_t>(Get32(b + 4));
    h.biHeight = static_cast<std::int32_t>(Get32(b + 8));
    h.biPlanes = static_cast<std::uint16_t>(Get16(b + 12));
    h.biBitCount = static_cast<std::uint16_t>(Get16(b + 14));
    h.biCompression = Get32(b + 16);
    h.biSizeImage = Get32(b + 20);
    h.biXPelsPerMeter = static_cast<std::int32_t>(Get32(b + 24));
    h.biYPelsPerMeter = static_cast<std::int32_t>(Get32(b + 28));
    h.biClrUsed = Get32(b + 32);
    h.biClrImportant = Get32(b + 36);
    return h;
}

// Red sits in the lowest byte. TransparentKey 0x0080C0FF gives 0xFF = 255, 0xC000 / 256 = 192 and
// 0x800000 / 65536 = 128.
RgbParts SplitRGB(Colour colour) {
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour & 0xFF00) / 256),
            static_cast<int>((colour & 0xFF0000) / 65536)};
}

}  // namespace gc

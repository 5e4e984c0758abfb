// libFuzzer target for the X cursor reader: any bytes must decode without
// reading outside them, every image within the size limit with its hotspot
// inside (or on the edge of) it; what decodes must write back and read back
// the same, and opening must give a 32 by 32 picture with the hotspot on it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/xcursor/xcursor_build.h"
#include "core/xcursor/xcursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const gc::XcursorDecodeResult all = gc::DecodeXcursorFile(bytes);
    std::size_t pixels = 0;
    for (const gc::XcursorImage& image : all.images) {
        const auto& p = image.picture;
        if (p.width < 1 || p.height < 1 || p.width > gc::kMaxXcursorSide ||
            p.height > gc::kMaxXcursorSide || image.xhot > p.width || image.yhot > p.height)
            __builtin_trap();
        pixels += p.pixels.size();
    }
    if (4 * pixels > size) __builtin_trap();
    const auto nearest = gc::XcursorImageNearest(bytes, size > 0 ? data[0] : 0);
    if (nearest.has_value() != all.ok) __builtin_trap();
    const gc::IconReadResult opened = gc::DecodeXcursorIntoCanvas(bytes);
    if (opened.canvas.Width() != 32 || opened.canvas.Height() != 32) __builtin_trap();
    if (opened.decoded && (opened.hotspotX < 0 || opened.hotspotX > 31 || opened.hotspotY < 0 ||
                           opened.hotspotY > 31))
        __builtin_trap();
    if (all.ok) {
        // Images with the hotspot on the far edge cannot be written back.
        bool writable = true;
        for (const auto& image : all.images)
            writable =
                writable && image.xhot < image.picture.width && image.yhot < image.picture.height;
        if (writable) {
            const auto again = gc::DecodeXcursorFile(gc::EncodeXcursorFile(all.images));
            if (!again.ok || again.images != all.images) __builtin_trap();
        }
    }
    return 0;
}

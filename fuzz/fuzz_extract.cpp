// libFuzzer target for extraction as a whole: any bytes, read as what they
// are (an icon or cursor file, a PE or NE executable), must list icons and
// give each a 32 by 32 picture or nothing, within the file's decode budget,
// without reading outside them; asking again gives the same answer, since
// each image is decoded once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/resources/icon_source.h"

namespace {

bool Same(const std::optional<gc::IconPicture>& a, const std::optional<gc::IconPicture>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->canvas == b->canvas && a->inverting == b->inverting && a->width == b->width &&
                  a->height == b->height && a->bitCount == b->bitCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gc::IconSource source =
        gc::IconSource::FromBytes(std::span<const std::uint8_t>(data, size));
    const int count = source.Count();
    for (int i = 0; i < count; ++i) {
        const auto picture = source.Picture(i);
        if (picture && (picture->canvas.Width() != 32 || picture->canvas.Height() != 32 ||
                        picture->inverting.size() != 32 * 32)) {
            __builtin_trap();
        }
    }
    // The first and last icons again, from what was decoded.
    if (count > 0 && (!Same(source.Picture(0), source.Picture(0)) ||
                      !Same(source.Picture(count - 1), source.Picture(count - 1)))) {
        __builtin_trap();
    }
    if (source.Picture(count) || source.Picture(-1)) __builtin_trap();
    return 0;
}

// libFuzzer target for the icon and cursor reader: any bytes must decode to a
// 32 by 32 picture (or the fallback) without reading outside them; a decoded
// picture must also write back at every depth.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = gc::DecodeIconFile(std::span<const std::uint8_t>(data, size));
    if (result.canvas.Width() != 32 || result.canvas.Height() != 32) __builtin_trap();
    if (result.decoded && size > 0) {
        const int depths[] = {1, 4, 8, 24};
        const int depth = depths[data[size - 1] % 4];
        const auto bytes = gc::BuildIconFileBytes(result.canvas, depth, data[0] % 3);
        if (bytes.size() != static_cast<std::size_t>(gc::IconFileSize(depth))) __builtin_trap();
        const auto again = gc::DecodeIconFile(bytes);
        if (!again.decoded) __builtin_trap();
    }
    return 0;
}

// What the executable fuzz targets check, whatever the parser: any bytes must
// list icon groups without reading outside them, and every group must decode
// to a 32 by 32 picture or to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/resources/exe_resources.h"
#include "core/resources/icon_source.h"

template <typename ReadIcons>
int FuzzExeIcons(const std::uint8_t* data, std::size_t size, ReadIcons readIcons) {
    const std::span<const std::uint8_t> bytes(data, size);
    const gc::MemorySource file(bytes);
    const auto icons = readIcons(file);
    if (!icons) return 0;
    for (const auto& group : icons->groups) {
        if (group.data.size > gc::kMaxIconGroupBytes) __builtin_trap();
        if (group.data.size != 0 && !file.Holds(group.data.offset, group.data.size))
            __builtin_trap();
    }
    const gc::IconSource source = gc::IconSource::FromBytes(bytes);
    // Every group: the file's decode budget bounds the work.
    for (int i = 0; i < source.Count(); ++i) {
        const auto picture = source.Picture(i);
        if (picture && (picture->canvas.Width() != 32 || picture->canvas.Height() != 32)) {
            __builtin_trap();
        }
    }
    return 0;
}

// One image of an icon or cursor file as it is stored: its 16-byte directory
// entry and its bytes (a bitmap image with its mask, or a PNG image). What a
// document keeps of an opened file to write it again unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gc {

struct StoredIconImage {
    // Width, height, colour count, reserved, planes (hotspot X in a cursor),
    // bit count (hotspot Y), then the size and offset fields, which are
    // written anew wherever the image is put in a file.
    std::array<std::uint8_t, 16> entry{};
    std::vector<std::uint8_t> data;

    // The directory's size, where 0 stands for 256.
    int Width() const { return entry[0] == 0 ? 256 : entry[0]; }
    int Height() const { return entry[1] == 0 ? 256 : entry[1]; }
    friend bool operator==(const StoredIconImage&, const StoredIconImage&) = default;
};

}  // namespace gc

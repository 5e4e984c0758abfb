// The icon resources of Windows executables and libraries: PE32 and PE32+
// (RT_GROUP_ICON / RT_ICON in the resource directory) and 16-bit NE files.
// Every byte is treated as hostile: offsets are checked against the file,
// counts against the table that holds them, and sizes are capped.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/resources/byte_source.h"

namespace gc {

// Caps on what a resource may claim.
constexpr std::uint32_t kMaxIconGroupBytes = 64u << 10;
constexpr std::uint32_t kMaxIconImageBytes = 4u << 20;

// A range of the file. Size 0 stands for a resource that cannot be used (it
// lies outside the file or is larger than its cap).
struct ResourceRange {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
};

struct IconGroupResource {
    std::string name;  // the resource name, or "#" and its number
    ResourceRange data;
};

struct ExecutableIcons {
    // The icon groups in directory order (named entries first, then numbered
    // ones ascending, as the file stores them): icon index i is groups[i].
    std::vector<IconGroupResource> groups;
    // The RT_ICON images by number, sorted by number.
    std::vector<std::pair<std::uint16_t, ResourceRange>> images;

    // The image with that number, or nothing.
    std::optional<ResourceRange> FindImage(std::uint16_t id) const;
};

// Nothing when the bytes are not a PE (or NE) file; an executable without
// icons gives empty lists.
std::optional<ExecutableIcons> ReadPeIcons(const ByteSource& file);
std::optional<ExecutableIcons> ReadNeIcons(const ByteSource& file);

// One entry of an icon group (GRPICONDIR, 14 bytes each).
struct IconGroupEntry {
    int width = 0;  // 0 stands for 256
    int height = 0;
    int colourCount = 0;
    int planes = 0;
    int bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint16_t id = 0;
};

// The entries of a group's data; as many as the data holds when its count
// says more.
std::vector<IconGroupEntry> ParseIconGroup(std::span<const std::uint8_t> data);

}  // namespace gc

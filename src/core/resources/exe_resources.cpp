/*
 * Finds icon images by number and decodes icon group data into entries, whose ids are the numbers
 * to look up.
 */
#include "core/resources/exe_resources.h"

#include <algorithm>

#include "core/io/little_endian.h"

namespace gc {

std::optional<ResourceRange> ExecutableIcons::FindImage(std::uint16_t id) const {
    // The binary search needs images sorted by number; among duplicates it finds the first.
    const auto it =
        std::lower_bound(images.begin(), images.end(), id,
                         [](const auto& entry, std::uint16_t v) { return entry.first < v; });
    if (it == images.end() || it->first != id) return std::nullopt;
    return it->second;
}

std::vector<IconGroupEntry> ParseIconGroup(std::span<const std::uint8_t> data) {
    std::vector<IconGroupEntry> entries;
    if (data.size() < 6) return entries;
    // The bytes present cap the stored count: 40 bytes claiming 5 entries give (40 - 6) / 14 = 2.
    const std::size_t count = std::min<std::size_t>(Get16(data.data() + 4), (data.size() - 6) / 14);
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data.data() + 6 + 14 * i;
        entries.push_back({e[0], e[1], e[2], static_cast<int>(Get16(e + 4)),
                           static_cast<int>(Get16(e + 6)), Get32(e + 8),
                           static_cast<std::uint16_t>(Get16(e + 12))});
    }
    return entries;
}

}  // namespace gc

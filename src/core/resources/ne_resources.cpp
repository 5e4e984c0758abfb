// The resource table of a 16-bit NE file: an alignment shift, then type
// records (type id, count, 4 reserved bytes) each followed by its 12-byte name
// records (offset and length in alignment units, flags, id, two reserved
// words), ended by a type id of 0. The table lies between the NE header's
// resource-table and resident-name-table offsets.
#include <algorithm>
#include <array>

#include "core/io/little_endian.h"
#include "core/resources/exe_resources.h"

namespace gc {

namespace {

constexpr std::uint32_t kTypeIcon = 0x8003;
constexpr std::uint32_t kTypeGroupIcon = 0x800E;
constexpr std::uint32_t kMaxShift = 16;

}  // namespace

std::optional<ExecutableIcons> ReadNeIcons(const ByteSource& file) {
    std::array<std::uint8_t, 64> dos{};
    if (!file.ReadAt(0, dos) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    const std::uint64_t ne = Get32(&dos[0x3C]);
    std::array<std::uint8_t, 64> header{};
    if (!file.ReadAt(ne, header) || header[0] != 'N' || header[1] != 'E') return std::nullopt;
    ExecutableIcons icons;
    const std::uint32_t start = Get16(&header[0x24]);
    const std::uint32_t end = Get16(&header[0x26]);
    if (end <= start || end - start < 2) return icons;
    const auto table = file.Read(ne + start, end - start, 0xFFFF);
    if (!table) return icons;
    const std::uint8_t* t = table->data();
    const std::size_t size = table->size();

    const std::uint32_t shift = Get16(t);
    if (shift > kMaxShift) return icons;
    auto range = [&](const std::uint8_t* record, std::uint32_t cap) -> ResourceRange {
        const std::uint64_t offset = std::uint64_t{Get16(record)} << shift;
        const std::uint64_t length = std::uint64_t{Get16(record + 2)} << shift;
        // The stored length is rounded up to the alignment; the file may end
        // inside that padding.
        const std::uint64_t inFile =
            offset <= file.Size() ? std::min(length, file.Size() - offset) : 0;
        if (inFile == 0 || inFile > cap) return {};
        return {offset, static_cast<std::uint32_t>(inFile)};
    };
    auto name = [&](std::uint32_t id) -> std::string {
        if (id & 0x8000) return "#" + std::to_string(id & 0x7FFF);
        if (id >= size) return "?";
        const std::size_t length = std::min<std::size_t>(t[id], size - id - 1);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t c = t[id + 1 + i];
            text.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
        }
        return text;
    };

    std::size_t pos = 2;
    while (pos + 2 <= size) {
        const std::uint32_t type = Get16(t + pos);
        if (type == 0 || pos + 8 > size) break;
        const std::size_t count = std::min<std::size_t>(Get16(t + pos + 2), (size - pos - 8) / 12);
        pos += 8;
        for (std::size_t i = 0; i < count; ++i, pos += 12) {
            const std::uint8_t* record = t + pos;
            const std::uint32_t id = Get16(record + 6);
            if (type == kTypeGroupIcon) {
                icons.groups.push_back({name(id), range(record, kMaxIconGroupBytes)});
            } else if (type == kTypeIcon && (id & 0x8000)) {
                const ResourceRange r = range(record, kMaxIconImageBytes);
                if (r.size != 0)
                    icons.images.emplace_back(static_cast<std::uint16_t>(id & 0x7FFF), r);
            }
        }
    }
    std::stable_sort(icons.images.begin(), icons.images.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return icons;
}

}  // namespace gc

// The PE32 / PE32+ resource directory: type, then name, then language, each
// level an IMAGE_RESOURCE_DIRECTORY followed by its 8-byte entries. Offsets in
// the tree are relative to the start of the resource directory; the data
// entries give RVAs, mapped to the file through the section that holds them.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "core/io/little_endian.h"
#include "core/resources/exe_resources.h"

namespace gc {

namespace {

constexpr std::uint32_t kTypeIcon = 3;
constexpr std::uint32_t kTypeGroupIcon = 14;
constexpr int kMaxSections = 96;  // the loader's own limit
constexpr std::uint32_t kSubdirectory = 0x80000000u;
constexpr std::size_t kMaxNameChars = 256;

struct Section {
    std::uint64_t virtualAddress = 0;
    std::uint64_t virtualSize = 0;
    std::uint64_t rawSize = 0;
    std::uint64_t rawOffset = 0;
};

// Maps length bytes at rva to a file offset when they lie wholly in one
// section's raw data.
std::optional<std::uint64_t> MapRva(const std::vector<Section>& sections, std::uint64_t rva,
                                    std::uint64_t length) {
    for (const Section& s : sections) {
        const std::uint64_t extent = std::max(s.virtualSize, s.rawSize);
        if (rva < s.virtualAddress || rva - s.virtualAddress >= extent) continue;
        const std::uint64_t into = rva - s.virtualAddress;
        if (into > s.rawSize || length > s.rawSize - into) return std::nullopt;
        return s.rawOffset + into;
    }
    return std::nullopt;
}

struct DirectoryEntry {
    std::uint32_t name = 0;    // an id, or kSubdirectory | offset of the name string
    std::uint32_t target = 0;  // kSubdirectory | offset of a directory, or of a data entry
};

// Reads the resource tree below base, which holds limit bytes of the section.
class ResourceTree {
  public:
    ResourceTree(const ByteSource& file, std::uint64_t base, std::uint64_t limit)
        : file_(file), base_(base), limit_(limit) {}

    // The entries of the directory at offset; nothing when it lies outside the
    // section, was seen before (a cycle) or its counts run past the section.
    std::optional<std::vector<DirectoryEntry>> Directory(std::uint32_t offset) {
        if (!seen_.insert(offset).second) return std::nullopt;
        std::array<std::uint8_t, 16> header{};
        if (offset > limit_ || limit_ - offset < 16 || !file_.ReadAt(base_ + offset, header)) {
            return std::nullopt;
        }
        const std::uint64_t count = std::uint64_t{Get16(&header[12])} + Get16(&header[14]);
        if (count * 8 > limit_ - offset - 16) return std::nullopt;
        const auto bytes = file_.Read(base_ + offset + 16, count * 8, limit_);
        if (!bytes) return std::nullopt;
        std::vector<DirectoryEntry> entries(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = {Get32(bytes->data() + 8 * i), Get32(bytes->data() + 8 * i + 4)};
        }
        return entries;
    }

    // The name of an entry: its string (ASCII kept, anything else as '?') or
    // "#" and its number.
    std::string Name(std::uint32_t name) const {
        if (!(name & kSubdirectory)) return "#" + std::to_string(name);
        const std::uint64_t offset = name & ~kSubdirectory;
        std::array<std::uint8_t, 2> length{};
        if (offset > limit_ || limit_ - offset < 2 || !file_.ReadAt(base_ + offset, length)) {
            return "?";
        }
        const std::uint64_t chars = std::min<std::uint64_t>(
            {Get16(length.data()), (limit_ - offset - 2) / 2, kMaxNameChars});
        const auto bytes = file_.Read(base_ + offset + 2, chars * 2, limit_);
        if (!bytes) return "?";
        std::string text;
        for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
            const unsigned c = Get16(bytes->data() + i);
            text.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
        }
        return text;
    }

    // The data of the first language below a name entry: target must be a
    // language directory whose first entry is a data entry.
    ResourceRange Data(std::uint32_t target, const std::vector<Section>& sections,
                       std::uint32_t cap) {
        if (!(target & kSubdirectory)) return {};
        const auto languages = Directory(target & ~kSubdirectory);
        if (!languages || languages->empty()) return {};
        const std::uint32_t entry = languages->front().target;
        std::array<std::uint8_t, 16> data{};
        if ((entry & kSubdirectory) || entry > limit_ || limit_ - entry < 16 ||
            !file_.ReadAt(base_ + entry, data)) {
            return {};
        }
        const std::uint32_t size = Get32(&data[4]);
        if (size == 0 || size > cap) return {};
        const auto offset = MapRva(sections, Get32(&data[0]), size);
        if (!offset || !file_.Holds(*offset, size)) return {};
        return {*offset, size};
    }

  private:
    const ByteSource& file_;
    std::uint64_t base_;
    std::uint64_t limit_;
    std::unordered_set<std::uint32_t> seen_;
};

}  // namespace

std::optional<ExecutableIcons> ReadPeIcons(const ByteSource& file) {
    std::array<std::uint8_t, 64> dos{};
    if (!file.ReadAt(0, dos) || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
    const std::uint64_t pe = Get32(&dos[0x3C]);
    std::array<std::uint8_t, 24> coff{};
    if (!file.ReadAt(pe, coff) || coff[0] != 'P' || coff[1] != 'E' || coff[2] != 0 ||
        coff[3] != 0) {
        return std::nullopt;
    }
    const int sectionCount = static_cast<int>(Get16(&coff[6]));
    const std::uint32_t optionalSize = Get16(&coff[20]);
    if (sectionCount > kMaxSections) return std::nullopt;
    const auto optional = file.Read(pe + 24, optionalSize, 0xFFFF);
    if (!optional || optionalSize < 2) return std::nullopt;
    const std::uint32_t magic = Get16(optional->data());
    std::size_t directories;
    if (magic == 0x10B) {
        directories = 96;
    } else if (magic == 0x20B) {
        directories = 112;
    } else {
        return std::nullopt;
    }
    ExecutableIcons icons;
    // The resource entry is the third data directory.
    if (optional->size() < directories + 24 || Get32(optional->data() + directories - 4) < 3) {
        return icons;
    }
    const std::uint32_t resourceRva = Get32(optional->data() + directories + 16);
    if (resourceRva == 0) return icons;

    const auto table = file.Read(pe + 24 + optionalSize, 40u * sectionCount, 40u * kMaxSections);
    if (!table) return std::nullopt;
    std::vector<Section> sections(static_cast<std::size_t>(sectionCount));
    for (int i = 0; i < sectionCount; ++i) {
        const std::uint8_t* s = table->data() + 40 * i;
        sections[static_cast<std::size_t>(i)] = {Get32(s + 12), Get32(s + 8), Get32(s + 16),
                                                 Get32(s + 20)};
    }
    // The resource tree may use the rest of the section that holds its root.
    std::optional<std::uint64_t> base;
    std::uint64_t limit = 0;
    for (const Section& s : sections) {
        if (resourceRva < s.virtualAddress || resourceRva - s.virtualAddress >= s.rawSize) continue;
        base = s.rawOffset + (resourceRva - s.virtualAddress);
        limit = s.rawSize - (resourceRva - s.virtualAddress);
        break;
    }
    if (!base || *base > file.Size()) return icons;
    limit = std::min(limit, file.Size() - *base);

    ResourceTree tree(file, *base, limit);
    const auto types = tree.Directory(0);
    if (!types) return icons;
    for (const DirectoryEntry& type : *types) {
        if (type.name != kTypeIcon && type.name != kTypeGroupIcon) continue;
        if (!(type.target & kSubdirectory)) continue;
        const auto names = tree.Directory(type.target & ~kSubdirectory);
        if (!names) continue;
        for (const DirectoryEntry& name : *names) {
            if (type.name == kTypeGroupIcon) {
                icons.groups.push_back(
                    {tree.Name(name.name), tree.Data(name.target, sections, kMaxIconGroupBytes)});
            } else if (!(name.name & kSubdirectory) && name.name <= 0xFFFF) {
                const auto range = tree.Data(name.target, sections, kMaxIconImageBytes);
                if (range.size != 0) {
                    icons.images.emplace_back(static_cast<std::uint16_t>(name.name), range);
                }
            }
        }
    }
    std::stable_sort(icons.images.begin(), icons.images.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return icons;
}

}  // namespace gc

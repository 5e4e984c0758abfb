#include "core/resources/icon_source.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <numeric>
#include <set>

#include "core/iconfile/decode_budget.h"
#include "core/iconfile/icon_reader.h"
#include "core/io/little_endian.h"

namespace gc {

namespace {

int Side(int stored) { return stored == 0 ? 256 : stored; }

// The image count of an icon file (reserved 0, type 1 for an icon or 2 for a
// cursor, a positive count), or 0 for anything else.
int IconFileCount(const ByteSource& file) {
    std::array<std::uint8_t, 6> header{};
    if (!file.ReadAt(0, header)) return 0;
    const int type = static_cast<int>(Get16(&header[2]));
    const int count = static_cast<std::int16_t>(Get16(&header[4]));
    return Get16(&header[0]) == 0 && (type == 1 || type == 2) && count > 0 ? count : 0;
}

// What the icons of one file may cost together: pixels decoded, 4096 32 by 32
// images' worth, and bytes read for decoding (PNG streams among them), 16 MiB.
constexpr std::uint64_t kSourcePixels = 4096 * 1024;
constexpr std::uint64_t kSourceBytes = 16u << 20;

// The header of an image is all that is read to learn what it is.
constexpr std::uint64_t kHeaderBytes = 64;

}  // namespace

struct IconSource::Decoded {
    std::mutex mutex;
    DecodeBudget budget{kSourcePixels, kSourceBytes};
    // By offset and length; nothing for an image that does not decode.
    std::map<std::pair<std::uint64_t, std::uint32_t>, std::optional<IconPicture>> images;
};

std::vector<std::size_t> IconGroupOrder(std::span<const IconGroupEntry> entries) {
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto distance = [](const IconGroupEntry& e) {
        return std::abs(Side(e.width) - 32) + std::abs(Side(e.height) - 32);
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const IconGroupEntry &ea = entries[a], &eb = entries[b];
        if (distance(ea) != distance(eb)) return distance(ea) < distance(eb);
        const int areaA = Side(ea.width) * Side(ea.height),
                  areaB = Side(eb.width) * Side(eb.height);
        if (areaA != areaB) return areaA > areaB;
        return ea.bitCount > eb.bitCount;
    });
    return order;
}

IconSource IconSource::Open(const std::string& path) {
    std::shared_ptr<ByteSource> file = FileSource::Open(path);
    if (!file) return {};
    return Build(std::move(file));
}

IconSource IconSource::FromBytes(std::span<const std::uint8_t> bytes) {
    return Build(std::make_shared<MemorySource>(bytes));
}

IconSource IconSource::Build(std::shared_ptr<ByteSource> file) {
    IconSource source;
    source.file_ = file;
    source.decoded_ = std::make_shared<Decoded>();
    if (const int count = IconFileCount(*file)) {
        source.kind_ = IconSourceKind::IconFile;
        const std::uint64_t entries =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(count), (file->Size() - 6) / 16);
        const auto directory = file->Read(6, 16 * entries, 16u * 0x7FFF);
        if (!directory) return source;
        // An image runs from its offset to the next image's (or the file's
        // end), whatever size the directory gives, as the reader takes it;
        // so the images together never span more than the file.
        std::set<std::uint64_t> starts;
        for (std::size_t i = 0; i < entries; ++i)
            starts.insert(Get32(directory->data() + 16 * i + 12));
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint64_t offset = Get32(directory->data() + 16 * i + 12);
            ResourceRange range;
            if (offset < file->Size()) {
                const auto next = starts.upper_bound(offset);
                const std::uint64_t end =
                    next == starts.end() ? file->Size() : std::min(*next, file->Size());
                range = {offset, static_cast<std::uint32_t>(
                                     std::min<std::uint64_t>(end - offset, kMaxIconImageBytes))};
            }
            source.items_.push_back({"#" + std::to_string(i), range});
        }
        return source;
    }
    std::optional<ExecutableIcons> exe = ReadPeIcons(*file);
    IconSourceKind kind = IconSourceKind::Pe;
    if (!exe) {
        exe = ReadNeIcons(*file);
        kind = IconSourceKind::Ne;
    }
    if (!exe) return source;
    source.kind_ = kind;
    for (const IconGroupResource& group : exe->groups) {
        source.items_.push_back({group.name, group.data});
    }
    source.exe_ = std::move(*exe);
    return source;
}

std::string IconSource::Name(int index) const {
    if (index < 0 || index >= Count()) return {};
    return items_[static_cast<std::size_t>(index)].name;
}

std::optional<IconPicture> IconSource::Picture(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    const Item& item = items_[static_cast<std::size_t>(index)];
    bool spent = false;
    if (kind_ == IconSourceKind::IconFile) return Decode(item.range, spent);
    if (item.range.size == 0) return std::nullopt;
    const auto data = file_->Read(item.range.offset, item.range.size, kMaxIconGroupBytes);
    if (!data) return std::nullopt;
    const std::vector<IconGroupEntry> entries = ParseIconGroup(*data);
    // A broken or missing image skips that image, never the group; once the
    // budget is spent the group's other images are not tried.
    for (const std::size_t i : IconGroupOrder(entries)) {
        const auto range = exe_.FindImage(entries[i].id);
        if (!range) continue;
        if (auto picture = Decode(*range, spent)) return picture;
        if (spent) break;
    }
    return std::nullopt;
}

std::optional<IconPicture> IconSource::Decode(const ResourceRange& image, bool& spent) const {
    spent = false;
    if (image.size == 0) return std::nullopt;
    const std::lock_guard lock(decoded_->mutex);
    const auto key = std::pair{image.offset, image.size};
    if (const auto found = decoded_->images.find(key); found != decoded_->images.end())
        return found->second;
    // What the image is from its header alone, so that an image that is none
    // costs the reading of its header only.
    const auto header =
        file_->Read(image.offset, std::min<std::uint64_t>(image.size, kHeaderBytes), kHeaderBytes);
    const auto info = header ? InspectIconImage(*header, 0) : std::nullopt;
    if (!info) {
        decoded_->images.emplace(key, std::nullopt);
        return std::nullopt;
    }
    if (!decoded_->budget.Spend(static_cast<std::uint64_t>(info->width) * info->height,
                                image.size)) {
        spent = decoded_->budget.Spent();
        return std::nullopt;
    }
    const auto bytes = file_->Read(image.offset, image.size, kMaxIconImageBytes);
    const auto decoded = bytes ? DecodeIconImage(*bytes, 0) : std::nullopt;
    std::optional<IconPicture> picture;
    if (decoded) {
        picture = IconPicture{Canvas(32, 32), std::vector<std::uint8_t>(32 * 32), info->width,
                              info->height, info->depth};
        FitIconImageToCanvas(*decoded, picture->canvas);
        // Drawn at its own size, a pixel that inverts the screen shows the key
        // with its colour XORed in.
        if (info->width == 32 && info->height == 32) {
            for (const auto& [i, colour] : decoded->inverting) {
                picture->canvas.SetPixel(static_cast<int>(i % 32), static_cast<int>(i / 32),
                                         TransparentKey ^ colour);
                picture->inverting[i] = 1;
            }
        }
    }
    decoded_->images.emplace(key, picture);
    return picture;
}

}  // namespace gc

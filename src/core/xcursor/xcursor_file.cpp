/*
 * Reads and writes the X cursor format: a 16-byte header, a table of contents, and image chunks of
 * premultiplied pixels. Each reading function gets the table from ReadToc, passes entries through
 * InspectImage, and lets DecodeImage touch pixels only for those that pass. Entries that fail are
 * skipped, so a partly damaged file still yields its good images. EncodeXcursorFile checks all its
 * input before it writes a byte. Pixels are plain ARGB outside and premultiplied only in the file.
 */
#include "core/xcursor/xcursor_file.h"

#include <algorithm>
#include <cstring>

#include "core/io/little_endian.h"

namespace gc {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t kFileHeaderSize = 16;
constexpr std::uint32_t kVersion = 0x00010000u;
constexpr std::uint32_t kTocEntrySize = 12;
// Nine 32-bit fields, from the header's size to the delay; the pixels follow.
constexpr std::uint32_t kImageHeaderSize = 36;
constexpr std::uint32_t kImageVersion = 1;
// The limit for writing; InspectImage holds files being read to kMaxXcursorSide.
constexpr int kMaxFormatSide = 0x7FFF;

bool Fits(Bytes data, std::uint64_t offset, std::uint64_t length) {
    // Subtracting only after the first test avoids a sum that could wrap. In 100 bytes, offset 90
    // with length 20 fails because 20 > 10.
    return offset <= data.size() && length <= data.size() - offset;
}

std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 is stored as 100. Unpremultiply
    // gives back 199, so a round trip through a file may shift a partly transparent colour
    // slightly.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
}

// The stored value back to a plain colour; a channel above alpha (not valid
// premultiplied data) is taken as full.
std::uint32_t Unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    // Alpha 0 must leave before the division by a; its colour is lost anyway. At 255 the stored
    // value is already plain.
    if (a == 0) return 0;
    if (a == 255) return p;
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

struct TocEntry {
    std::uint32_t type = 0;
    std::uint32_t subtype = 0;
    std::uint32_t position = 0;
};

// The table of contents, or nullopt when the header is not an X cursor's or
// the table does not lie inside the file.
std::optional<std::vector<TocEntry>> ReadToc(Bytes data) {
    if (!IsXcursorFile(data) || !Fits(data, 0, kFileHeaderSize)) return std::nullopt;
    const std::uint32_t headerSize = Get32(data.data() + 4);
    const std::uint32_t count = Get32(data.data() + 12);
    if (headerSize < kFileHeaderSize) return std::nullopt;
    // The 64-bit product cannot wrap, and the test comes before the allocation, so a false count
    // cannot ask for more entries than the file has room for. The table starts at headerSize,
    // which may exceed 16.
    if (!Fits(data, headerSize, static_cast<std::uint64_t>(count) * kTocEntrySize))
        return std::nullopt;
    std::vector<TocEntry> toc(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data.data() + headerSize + std::size_t{kTocEntrySize} * i;
        toc[i] = {Get32(e), Get32(e + 4), Get32(e + 8)};
    }
    return toc;
}

struct ImageHeader {
    int width = 0;
    int height = 0;
    int xhot = 0;
    int yhot = 0;
    std::uint32_t delay = 0;
};

// The image chunk that entry points at, when it lies inside data and is one
// the reader takes.
std::optional<ImageHeader> InspectImage(Bytes data, const TocEntry& entry) {
    if (entry.type != kXcursorImageType || !Fits(data, entry.position, kImageHeaderSize))
        return std::nullopt;
    const std::uint8_t* p = data.data() + entry.position;
    // The chunk repeats the type and nominal size of its table entry; a mismatch means that the
    // position does not lead to this entry's image.
    if (Get32(p) < kImageHeaderSize || Get32(p + 4) != entry.type || Get32(p + 8) != entry.subtype)
        return std::nullopt;
    const std::uint32_t w = Get32(p + 16), h = Get32(p + 20);
    const std::uint32_t xhot = Get32(p + 24), yhot = Get32(p + 28);
    if (w < 1 || h < 1 || w > kMaxXcursorSide || h > kMaxXcursorSide) return std::nullopt;
    // A hotspot equal to the width or height passes here, so code that needs it on a pixel must
    // clamp it. EncodeXcursorFile accepts only smaller values.
    if (xhot > w || yhot > h) return std::nullopt;
    if (!Fits(data, std::uint64_t{entry.position} + kImageHeaderSize, std::uint64_t{w} * h * 4))
        return std::nullopt;
    return ImageHeader{static_cast<int>(w), static_cast<int>(h), static_cast<int>(xhot),
                       static_cast<int>(yhot), Get32(p + 32)};
}

// Does no bounds checks of its own: header must come from InspectImage for the same data and
// entry.
XcursorImage DecodeImage(Bytes data, const TocEntry& entry, const ImageHeader& header) {
    XcursorImage image{entry.subtype, header.xhot, header.yhot, header.delay,
                       ArgbPicture{header.width, header.height, {}}};
    const std::size_t count = static_cast<std::size_t>(header.width) * header.height;
    image.picture.pixels.resize(count);
    const std::uint8_t* p = data.data() + entry.position + kImageHeaderSize;
    for (std::size_t i = 0; i < count; ++i)
        image.picture.pixels[i] = Unpremultiply(Get32(p + 4 * i));
    return image;
}

void Put32To(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    Put32(out.data() + at, value);
}

}  // namespace

bool IsXcursorFile(Bytes bytes) {
    // Needs just the four magic bytes, so it also works on the head of a file; ReadToc checks for
    // the full header.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "Xcur", 4) == 0;
}

std::vector<std::uint8_t> EncodeXcursorFile(std::span<const XcursorImage> images) {
    if (images.empty()) return {};
    // Adds up the exact file size while checking each image. One bad image, or an empty list,
    // yields no bytes at all.
    std::uint64_t size = kFileHeaderSize + std::uint64_t{kTocEntrySize} * images.size();
    for (const XcursorImage& image : images) {
        const ArgbPicture& p = image.picture;
        if (p.width < 1 || p.height < 1 || p.width > kMaxFormatSide || p.height > kMaxFormatSide)
            return {};
        if (p.pixels.size() != static_cast<std::size_t>(p.width) * p.height) return {};
        if (image.xhot < 0 || image.yhot < 0 || image.xhot >= p.width || image.yhot >= p.height)
            return {};
        size += kImageHeaderSize + std::uint64_t{4} * p.pixels.size();
    }
    // Positions in the table are 32-bit, so a larger file could not be addressed.
    if (size > 0xFFFFFFFFu) return {};
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(size));
    out.insert(out.end(), {'X', 'c', 'u', 'r'});
    Put32To(out, kFileHeaderSize);
    Put32To(out, kVersion);
    Put32To(out, static_cast<std::uint32_t>(images.size()));
    // The first chunk follows the table, at 40 for two images; if the first is 32 by 32, the
    // second lies 36 + 4096 bytes on, at 4172. Both loops must keep the same order for these
    // positions to hold.
    std::uint64_t position = kFileHeaderSize + std::uint64_t{kTocEntrySize} * images.size();
    for (const XcursorImage& image : images) {
        Put32To(out, kXcursorImageType);
        Put32To(out, image.nominal);
        Put32To(out, static_cast<std::uint32_t>(position));
        position += kImageHeaderSize + std::uint64_t{4} * image.picture.pixels.size();
    }
    for (const XcursorImage& image : images) {
        for (const std::uint32_t v :
             {kImageHeaderSize, kXcursorImageType, image.nominal, kImageVersion,
              static_cast<std::uint32_t>(image.picture.width),
              static_cast<std::uint32_t>(image.picture.height),
              static_cast<std::uint32_t>(image.xhot), static_cast<std::uint32_t>(image.yhot),
              image.delay}) {
            Put32To(out, v);
        }
        for (const std::uint32_t pixel : image.picture.pixels) Put32To(out, Premultiply(pixel));
    }
    return out;
}

XcursorDecodeResult DecodeXcursorFile(Bytes bytes) {
    XcursorDecodeResult result;
    if (!IsXcursorFile(bytes)) {
        result.reason = kNotAnXcursorReason;
        return result;
    }
    const auto toc = ReadToc(bytes);
    if (!toc) {
        result.reason = kDamagedXcursorReason;
        return result;
    }
    // Pixels decoded, in bytes: never more than the file holds.
    std::uint64_t budget = bytes.size();
    for (const TocEntry& entry : *toc) {
        const auto header = InspectImage(bytes, entry);
        if (!header) continue;
        const std::uint64_t cost = std::uint64_t{4} * header->width * header->height;
        // Goes on instead of stopping, as a smaller image further on may still fit.
        if (cost > budget) continue;
        budget -= cost;
        result.images.push_back(DecodeImage(bytes, entry, *header));
    }
    result.ok = !result.images.empty();
    if (!result.ok) result.reason = kDamagedXcursorReason;
    return result;
}

std::vector<std::uint32_t> XcursorNominalSizes(Bytes bytes) {
    std::vector<std::uint32_t> sizes;
    const auto toc = ReadToc(bytes);
    if (!toc) return sizes;
    for (const TocEntry& entry : *toc) {
        // Lists a size only if at least one image of it can be read.
        if (InspectImage(bytes, entry)) sizes.push_back(entry.subtype);
    }
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::optional<XcursorImage> XcursorImageNearest(Bytes bytes, int size) {
    const auto toc = ReadToc(bytes);
    if (!toc) return std::nullopt;
    const TocEntry* best = nullptr;
    std::optional<ImageHeader> bestHeader;
    std::uint64_t bestDistance = 0;
    // A negative size counts as 0. Distances are unsigned, so the smaller value is always
    // subtracted from the larger.
    const std::uint64_t wanted = size < 0 ? 0 : static_cast<std::uint64_t>(size);
    for (const TocEntry& entry : *toc) {
        const std::uint64_t nominal = entry.subtype;
        const std::uint64_t distance = nominal > wanted ? nominal - wanted : wanted - nominal;
        // Only a nearer size, or a larger one as near, replaces the first
        // frame found.
        if (best &&
            (distance > bestDistance || (distance == bestDistance && nominal <= best->subtype)))
            continue;
        // Inspected before it can become best, so a damaged chunk does not displace a readable
        // one.
        const auto header = InspectImage(bytes, entry);
        if (!header) continue;
        best = &entry;
        bestHeader = header;
        bestDistance = distance;
    }
    if (!best) return std::nullopt;
    // Only the winner's pixels are decoded; the others cost a header check at most.
    return DecodeImage(bytes, *best, *bestHeader);
}

}  // namespace gc

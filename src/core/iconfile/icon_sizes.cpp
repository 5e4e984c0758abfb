/*
 * Turns the 32 by 32 canvas into the bytes of icon and cursor files with several images, and takes
 * such files apart again. One path scales the canvas to each chosen side, encodes each result as a
 * bitmap or PNG and gathers them as StoredIconImage values. The other encodes a single 32 by 32
 * image and puts it among images that ReadStoredImages and SplitOtherImages kept from an opened
 * file. Both end in AssembleIconFile, which alone knows the final offsets, so entries made earlier
 * carry none that count. An empty byte vector means failure throughout, and the two save functions
 * turn it into a message before any writing starts.
 */
#include "core/iconfile/icon_sizes.h"

#include <algorithm>
#include <cstring>

#include "core/canvas/picture_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "core/iconfile/png_codec.h"
#include "core/io/little_endian.h"
#include "core/reduce/palette.h"
#include "core/reduce/reduce.h"

namespace gc {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Testing offset first keeps the subtraction from wrapping, and offset + length is never formed,
// so huge values cannot overflow. With 100 bytes, offset 90 and length 20, the test is 20 <= 10
// and fails.
bool Fits(Bytes data, std::uint64_t offset, std::uint64_t length) {
    return offset <= data.size() && length <= data.size() - offset;
}

// The directory entry of an image side by side pixels: planes and bit count
// 1 and depth in an icon, the hotspot in a cursor.
std::array<std::uint8_t, 16> Entry(int side, int colourCount, int depth,
                                   const std::optional<FileHotspot>& hotspot) {
    // Bytes 8 to 15, the data size and offset, stay zero here; AssembleIconFile fills them in once
    // the layout is known.
    std::array<std::uint8_t, 16> e{};
    // The field is one byte, so 256 does not fit and is stored as 0.
    e[0] = static_cast<std::uint8_t>(side >= 256 ? 0 : side);
    e[1] = e[0];
    e[2] = static_cast<std::uint8_t>(colourCount);
    if (hotspot) {
        Put16(&e[4], static_cast<std::uint32_t>(hotspot->x));
        Put16(&e[6], static_cast<std::uint32_t>(hotspot->y));
    } else {
        Put16(&e[4], 1);
        Put16(&e[6], static_cast<std::uint32_t>(depth));
    }
    return e;
}

// The 8-bit palette a method builds from the picture with the key as black,
// or none for the standard table.
using Palette = std::array<std::uint8_t, 1024>;
std::optional<Palette> MethodPalette(const Canvas& canvas, int depth, int method) {
    // Method is a set of bit flags. They matter only at 8 bits, so at other depths the caller gets
    // no palette and uses the standard table.
    if (depth != 8 || !(method & (PaletteHigh | PaletteExtreme))) return std::nullopt;
    Canvas copy(kCanvasSide, kCanvasSide);
    // Works on a copy since the canvas is const. Turning the key into black first keeps the key
    // colour from influencing the palette, and matches the black that BitmapData stores under
    // transparent pixels.
    FlattenOntoColor(canvas, 0, 0, kCanvasSide, kCanvasSide, TransparentKey, 0, copy);
    Palette palette{};
    // Scratch output for the builders, one index per pixel of the 32 by 32 picture. It is dropped
    // because BitmapData looks up indices afresh at each size.
    std::array<std::uint8_t, 1024> indices{};
    // High wins when both flags are set.
    if (method & PaletteHigh) {
        BuildExactPalette(indices, copy, palette);
    } else {
        BuildSampledPalette(indices, copy, palette);
    }
    return palette;
}

// A bitmap image: the 40-byte header (height doubled for the mask), the
// colour table (2, 16 or 256 entries at 1, 4 and 8 bits), the colour bits and
// the mask, rows bottom-up; transparent pixels black and 1 in the mask. At 32
// bits the alpha is stored as it is.
std::vector<std::uint8_t> BitmapData(const AlphaPicture& picture, int depth,
                                     const std::optional<Palette>& palette) {
    const int w = picture.width, h = picture.height;
    const auto stride = static_cast<std::size_t>(DibStride(w, depth));
    const auto maskStride = static_cast<std::size_t>(DibStride(w, 1));
    // Four bytes for each of 2^depth entries: 8, 64 or 1024 bytes at 1, 4 and 8 bits. A palette of
    // 1024 bytes therefore fits only at depth 8, the one depth for which MethodPalette makes one.
    const std::size_t tableBytes = depth <= 8 ? (std::size_t{4} << depth) : 0;
    const std::size_t bitsBytes = stride * static_cast<std::size_t>(h);
    const std::size_t maskBytes = maskStride * static_cast<std::size_t>(h);
    // The zero fill is needed: mask bits and indices below 8 bits are ORed in, and row padding is
    // not written later. A 16 by 16 image at 4 bits takes 40 + 64 + 128 + 64 = 296 bytes.
    std::vector<std::uint8_t> out(40 + tableBytes + bitsBytes + maskBytes, 0);
    CanvasHeader header;
    header.biWidth = w;
    header.biHeight = 2 * h;
    header.biBitCount = static_cast<std::uint16_t>(depth);
    header.biSizeImage = static_cast<std::uint32_t>(bitsBytes + maskBytes);
    const auto headerBytes = header.Serialize();
    std::memcpy(out.data(), headerBytes.data(), headerBytes.size());
    std::uint8_t* table = out.data() + 40;
    if (palette) {
        std::memcpy(table, palette->data(), palette->size());
    } else if (depth <= 8) {
        const auto entries = ReductionTableBytes(depth);
        std::memcpy(table, entries.data(), entries.size());
    }
    std::uint8_t* bits = table + tableBytes;
    std::uint8_t* mask = bits + bitsBytes;
    for (int y = 0; y < h; ++y) {
        // Row 0 of the picture goes last: with h = 16, y = 0 lands in stored row 15. Colour and
        // mask rows must use the same flip.
        const auto stored = static_cast<std::size_t>(h - 1 - y);
        std::uint8_t* row = bits + stride * stored;
        std::uint8_t* maskRow = mask + maskStride * stored;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t alpha = picture.AlphaAt(x, y);
            // Black under a set mask bit leaves the screen as it is; another colour there would
            // invert it.
            const Colour c = alpha == 0 ? 0 : picture.ColourAt(x, y);
            // The leftmost pixel is the highest bit. For x = 10 this sets 0x20 in byte 1. Pixels
            // with partial alpha stay unmasked.
            if (alpha == 0) maskRow[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
            if (depth >= 24) {
                std::uint8_t* p = row + static_cast<std::size_t>(x) * (depth / 8);
                p[0] = static_cast<std::uint8_t>(raster::BlueOf(c));
                p[1] = static_cast<std::uint8_t>(raster::GreenOf(c));
                p[2] = static_cast<std::uint8_t>(raster::RedOf(c));
                if (depth == 32) p[3] = alpha;
                continue;
            }
            // The index must refer to the table written above, so the choice between palette and
            // standard reduction follows the same condition as the table copy.
            const int index = palette ? NearestPaletteIndex(*palette, raster::RedOf(c),
                                                            raster::GreenOf(c), raster::BlueOf(c))
                                      : ReduceColour(depth, c);
            if (depth == 8) {
                row[x] = static_cast<std::uint8_t>(index);
            } else if (depth == 4) {
                // Even x takes the high half of the byte, odd x the low half: x = 5 goes to the
                // low half of byte 2.
                row[x / 2] |= static_cast<std::uint8_t>(index << ((x & 1) ? 0 : 4));
            } else {
                row[x / 8] |= static_cast<std::uint8_t>(index << (7 - (x & 7)));
            }
        }
    }
    return out;
}

// The picture as a PNG file of 8-bit red, green, blue and alpha (straight);
// empty when it cannot be made.
std::vector<std::uint8_t> PngData(const AlphaPicture& picture) {
    RgbaPicture rgba{picture.width, picture.height,
                     std::vector<std::uint8_t>(picture.colour.size() * 4)};
    for (std::size_t i = 0; i < picture.colour.size(); ++i) {
        const Colour c = picture.colour[i];
        rgba.rgba[4 * i] = static_cast<std::uint8_t>(raster::RedOf(c));
        rgba.rgba[4 * i + 1] = static_cast<std::uint8_t>(raster::GreenOf(c));
        rgba.rgba[4 * i + 2] = static_cast<std::uint8_t>(raster::BlueOf(c));
        rgba.rgba[4 * i + 3] = picture.alpha[i];
    }
    // Whole-pixel pictures repeat their rows.
    return EncodePng(rgba, true).value_or(std::vector<std::uint8_t>{});
}

bool IsWritableDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

// No hotspot counts as valid, since that means an icon. A hotspot must lie in cells 0 to 31 on
// both axes.
bool HotspotInside(const std::optional<FileHotspot>& h) {
    return !h || (h->x >= 0 && h->x < kCanvasSide && h->y >= 0 && h->y < kCanvasSide);
}

// One image of a file of several sizes.
StoredIconImage SizedImage(const Canvas& canvas, int side, int depth,
                           const std::optional<Palette>& palette,
                           const std::optional<FileHotspot>& hotspot) {
    // Multiplying before dividing keeps the precision, and the division rounds down: cell 10 at
    // side 24 gives 240 / 32 = 7. As a checked cell is below 32, the result stays below side.
    std::optional<FileHotspot> scaled;
    if (hotspot)
        scaled = FileHotspot{hotspot->x * side / kCanvasSide, hotspot->y * side / kCanvasSide};
    StoredIconImage image;
    // Large sides ignore the requested depth and palette: the entry says 32 bits (or holds the
    // hotspot) and the alpha goes into the PNG.
    if (StoredAsPng(side)) {
        image.entry = Entry(side, 0, 32, scaled);
        image.data = PngData(EnlargeByWholePixels(canvas, TransparentKey, side, side));
        return image;
    }
    // Only a 32-bit image can store partial alpha. Other depths have just the one-bit mask, so
    // each pixel must come out either opaque or transparent.
    const AlphaRule rule = depth == 32 ? AlphaRule::Coverage : AlphaRule::Threshold;
    // The count byte cannot hold 256, so 8 bits writes 0, as do the depths without a table.
    image.entry = Entry(side, depth == 1 ? 2 : depth == 4 ? 16 : 0, depth, scaled);
    image.data = BitmapData(ScalePicture(canvas, TransparentKey, side, rule), depth, palette);
    return image;
}

}  // namespace

bool IsIconSize(int side) {
    return std::find(kIconSizes.begin(), kIconSizes.end(), side) != kIconSizes.end();
}

std::vector<StoredIconImage> ReadStoredImages(Bytes data) {
    std::vector<StoredIconImage> images;
    if (data.size() < 6 || Get16(data.data()) != 0) return images;
    const std::uint32_t type = Get16(data.data() + 2);
    if (type != 1 && type != 2) return images;
    const int count = static_cast<std::int16_t>(Get16(data.data() + 4));
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // A count larger than the file can hold is cut to the whole entries present: a 70-byte file
    // that claims 10 images yields (70 - 6) / 16 = 4.
    const std::size_t entries = std::min(wanted, (data.size() - 6) / 16);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* e = data.data() + 6 + 16 * i;
        const std::uint32_t size = Get32(e + 8), offset = Get32(e + 12);
        // Skipped entries leave no gap, so a position in the result can be lower than the image's
        // position in the directory.
        if (size == 0 || !Fits(data, offset, size)) continue;
        StoredIconImage image;
        // The copied entry still holds the size and offset from the old file; AssembleIconFile
        // overwrites both.
        std::memcpy(image.entry.data(), e, 16);
        image.data.assign(data.begin() + offset, data.begin() + offset + size);
        images.push_back(std::move(image));
    }
    return images;
}

OtherImages SplitOtherImages(std::span<const StoredIconImage> all) {
    OtherImages result;
    std::optional<std::size_t> firstOf32;
    for (const StoredIconImage& image : all) {
        if (image.Width() == kCanvasSide && image.Height() == kCanvasSide) {
            // The number of images kept so far is the place where the new image belongs. Sizes 16,
            // 32, 48, 32 keep 16 and 48 with insertAt 1; the second 32 is dropped as well but does
            // not move the place.
            if (!firstOf32) firstOf32 = result.images.size();
            continue;
        }
        result.images.push_back(image);
    }
    if (firstOf32) {
        result.insertAt = *firstOf32;
    } else {
        // When no image is wider, find_if returns the end, so insertAt becomes the count and the
        // new image goes last.
        const auto wider = std::find_if(result.images.begin(), result.images.end(),
                                        [](const auto& i) { return i.Width() > kCanvasSide; });
        result.insertAt = static_cast<std::size_t>(wider - result.images.begin());
    }
    return result;
}

std::string DistinctSizesText(std::span<const StoredIconImage> images) {
    std::vector<std::pair<int, int>> sizes;
    std::string text;
    for (const StoredIconImage& image : images) {
        const std::pair<int, int> size{image.Width(), image.Height()};
        // A linear search instead of a set keeps the sizes in the order they first appear.
        if (std::find(sizes.begin(), sizes.end(), size) != sizes.end()) continue;
        sizes.push_back(size);
        if (!text.empty()) text += ", ";
        text += std::to_string(size.first);
        // The two bytes are the multiplication sign in UTF-8.
        if (size.second != size.first) text += "\xC3\x97" + std::to_string(size.second);
    }
    return text;
}

std::vector<std::uint8_t> AssembleIconFile(int type, std::span<const StoredIconImage> images) {
    // The directory's count field has 16 bits.
    if (images.empty() || images.size() > 65535) return {};
    std::size_t total = 6 + 16 * images.size();
    for (const StoredIconImage& image : images) total += image.data.size();
    // Entry offsets and sizes have 32 bits, so a larger file could not be described.
    if (total > 0xFFFFFFFFu) return {};
    std::vector<std::uint8_t> out(total, 0);
    Put16(out.data() + 2, static_cast<std::uint32_t>(type));
    Put16(out.data() + 4, static_cast<std::uint32_t>(images.size()));
    // The bytes of PNG images go first, then the bitmaps': gdk-pixbuf reads a
    // bitmap image's mask wrongly when PNG data follows it in the file.
    std::size_t offset = 6 + 16 * images.size();
    // Two passes over the same list change the order of the data only; each entry keeps its place
    // i in the directory. For a 1000-byte bitmap followed by a 5000-byte PNG, data starts at 6 +
    // 32 = 38, so the PNG gets offset 38 and the bitmap 5038.
    for (const bool png : {true, false}) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const auto& data = images[i].data;
            // Judged by the data's first bytes, not by size, because images kept from an opened
            // file may be PNG at any side.
            const bool isPng = data.size() >= 8 && std::memcmp(data.data(), kPngSignature, 8) == 0;
            if (isPng != png) continue;
            std::uint8_t* e = out.data() + 6 + 16 * i;
            std::memcpy(e, images[i].entry.data(), 16);
            Put32(e + 8, static_cast<std::uint32_t>(data.size()));
            Put32(e + 12, static_cast<std::uint32_t>(offset));
            std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
            offset += data.size();
        }
    }
    return out;
}

std::vector<std::uint8_t> BuildSizesFileBytes(const Canvas& canvas, std::span<const int> sizes,
                                              int depth, int method,
                                              const std::optional<FileHotspot>& hotspot) {
    if (canvas.Width() != kCanvasSide || canvas.Height() != kCanvasSide) return {};
    if (sizes.empty() || !IsWritableDepth(depth) || !HotspotInside(hotspot)) return {};
    // Sorting a copy sets the order in the file and also brings repeated sizes together, which
    // adjacent_find relies on.
    std::vector<int> sorted(sizes.begin(), sizes.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return {};
    if (!std::all_of(sorted.begin(), sorted.end(), IsIconSize)) return {};
    // Built once from the unscaled picture and shared, so all bitmap sizes use the same colours.
    const std::optional<Palette> palette = MethodPalette(canvas, depth, method);
    std::vector<StoredIconImage> images;
    for (const int side : sorted) {
        images.push_back(SizedImage(canvas, side, depth, palette, hotspot));
        // One image that cannot be encoded fails the whole file, so no size goes missing
        // unnoticed.
        if (images.back().data.empty()) return {};
    }
    return AssembleIconFile(hotspot ? 2 : 1, images);
}

std::vector<std::uint8_t> BuildIconFileKeeping(const Canvas& canvas, int depth, int method,
                                               const std::optional<FileHotspot>& hotspot,
                                               std::span<const StoredIconImage> others,
                                               std::size_t insertAt) {
    if (!HotspotInside(hotspot)) return {};
    if (others.empty()) {
        return hotspot ? BuildCursorFileBytes(canvas, depth, method, hotspot->x, hotspot->y)
                       : BuildIconFileBytes(canvas, depth, method);
    }
    // Built as an icon even for a cursor, because only the image bytes and the colour count are
    // taken from it; Entry below writes the hotspot.
    const std::vector<std::uint8_t> single = BuildIconFileBytes(canvas, depth, method);
    // 22 bytes are the 6-byte header and one 16-byte entry, so anything no longer than that has no
    // image data, including the empty result for a bad depth.
    if (single.size() <= 22) return {};
    StoredIconImage edited;
    // Byte 8 is the colour count: 6 bytes of header, then the third byte of the entry.
    edited.entry = Entry(kCanvasSide, single[8], depth, hotspot);
    edited.data.assign(single.begin() + 22, single.end());
    std::vector<StoredIconImage> images(others.begin(), others.end());
    // An insertAt beyond the end is cut to the count, so the image is appended.
    images.insert(images.begin() + static_cast<std::ptrdiff_t>(std::min(insertAt, images.size())),
                  std::move(edited));
    return AssembleIconFile(hotspot ? 2 : 1, images);
}

WriteResult SaveSizesFile(const Canvas& canvas, const std::string& path, std::span<const int> sizes,
                          int depth, int method, const std::optional<FileHotspot>& hotspot) {
    const auto bytes = BuildSizesFileBytes(canvas, sizes, depth, method, hotspot);
    if (bytes.empty()) {
        // Empty bytes do not tell the cause. The PNG message is given only if a requested side
        // needs PNG and the codec reports a problem; otherwise the arguments are blamed.
        if (std::any_of(sizes.begin(), sizes.end(), StoredAsPng) && !PngCodecProblem().empty())
            return {false, PngMakeProblem()};
        return {false, "unsupported sizes or colour depth"};
    }
    return WriteFileSafely(path, bytes);
}

WriteResult SaveIconFileKeeping(const Canvas& canvas, const std::string& path, int depth,
                                int method, const std::optional<FileHotspot>& hotspot,
                                std::span<const StoredIconImage> others, std::size_t insertAt) {
    const auto bytes = BuildIconFileKeeping(canvas, depth, method, hotspot, others, insertAt);
    // Returning here leaves a file already at path untouched.
    if (bytes.empty()) return {false, "unsupported colour depth or hotspot"};
    return WriteFileSafely(path, bytes);
}

}  // namespace gc

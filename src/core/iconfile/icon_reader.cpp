#include "core/iconfile/icon_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/iconfile/decode_budget.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/png_codec.h"
#include "core/io/file_kind.h"
#include "core/io/file_reading.h"
#include "core/io/little_endian.h"
#include "core/reduce/reduce.h"

namespace gc {

namespace {

// Side limit for images decoded at their own size; icons go up to 256.
constexpr int kMaxImageSide = 1024;

using Bytes = std::span<const std::uint8_t>;

// True when [offset, offset + length) lies inside data.
bool Fits(Bytes data, std::uint64_t offset, std::uint64_t length) {
    return offset <= data.size() && length <= data.size() - offset;
}

bool IsPng(Bytes data, std::uint64_t offset) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return Fits(data, offset, 8) && std::memcmp(data.data() + offset, kSignature, 8) == 0;
}

// Entries of the colour table in front of the bits: at 1, 4 and 8 bits
// biClrUsed when it lies between 1 and the full table, else the full table; at
// 24 and 32 bits biClrUsed.
std::uint64_t TableEntries(int depth, std::uint32_t clrUsed) {
    if (depth <= 8) {
        const std::uint32_t full = 1u << depth;
        return (clrUsed >= 1 && clrUsed <= full) ? clrUsed : full;
    }
    return clrUsed;
}

bool IsIndexedDepth(int depth) { return depth == 1 || depth == 4 || depth == 8; }

int IndexAt(const std::uint8_t* row, int x, int depth) {
    switch (depth) {
        case 1:
            return (row[x / 8] >> (7 - (x & 7))) & 1;
        case 4:
            return (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
        default:
            return row[x];
    }
}

// BITMAPINFOHEADER compressions: plain, and BI_BITFIELDS.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// A 32-bit image's BI_BITFIELDS masks are red, green and blue in the usual
// bytes: they sit at byte 40 both after a 40-byte header and inside a longer one.
bool HasStandardMasks(Bytes data, std::uint64_t offset) {
    if (!Fits(data, offset + 40, 12)) return false;
    const std::uint8_t* m = data.data() + offset + 40;
    return Get32(m) == 0x00FF0000u && Get32(m + 4) == 0x0000FF00u && Get32(m + 8) == 0x000000FFu;
}

// Whether the compression is one the reader takes: none, or at 32 bits
// BI_BITFIELDS with the standard masks (which then reads the same).
bool IsPlainLayout(Bytes data, std::uint64_t offset, const CanvasHeader& h) {
    if (h.biCompression == kBiRgb) return true;
    return h.biCompression == kBiBitfields && h.biBitCount == 32 && HasStandardMasks(data, offset);
}

// Where the colour table starts: after the header (biSize bytes, at least 40),
// and after the three masks that follow a 40-byte BI_BITFIELDS header.
std::uint64_t TableStart(std::uint64_t offset, const CanvasHeader& h) {
    const std::uint64_t headerSize = std::max<std::uint32_t>(h.biSize, 40);
    const bool masksAfter = h.biCompression == kBiBitfields && headerSize == 40;
    return offset + headerSize + (masksAfter ? 12 : 0);
}

// The 32 by 32 image at offset, read as the layout this program writes and
// standard 32 by 32 icons use: the header, the colour table, the colour bits
// and the 128-byte mask. Stored row r is picture row 31 - r; mask bit 1 makes
// a pixel TransparentKey. False, and canvas untouched, when a part lies
// outside the data.
bool ReadClassicImage(Bytes data, std::uint64_t offset, Canvas& canvas) {
    if (!Fits(data, offset, 40)) return false;
    const CanvasHeader header = CanvasHeader::Parse(data.data() + offset);
    const int depth = header.biBitCount;
    const int bitsSize = CanvasBitsSize(depth);
    if (bitsSize == 0) return false;
    const std::uint64_t tablePos = TableStart(offset, header);
    const std::uint64_t tableBytes = TableEntries(depth, header.biClrUsed) * 4;
    const std::uint64_t bitsPos = tablePos + tableBytes;
    const std::uint64_t maskPos = bitsPos + static_cast<std::uint64_t>(bitsSize);
    if (!Fits(data, tablePos, tableBytes) || !Fits(data, maskPos, 128)) return false;

    std::array<std::uint8_t, 3072> pixels{};
    const Bytes bits = data.subspan(bitsPos, static_cast<std::size_t>(bitsSize));
    if (depth == 24) {
        std::copy(bits.begin(), bits.end(), pixels.begin());
    } else {
        std::array<std::uint8_t, 1024> table{};
        std::memcpy(table.data(), data.data() + tablePos, tableBytes);
        ExpandIndexedBits(bits, depth, table, pixels);
    }
    const std::uint8_t* mask = data.data() + maskPos;
    constexpr std::uint8_t kKey[3] = {raster::BlueOf(TransparentKey),
                                      raster::GreenOf(TransparentKey),
                                      raster::RedOf(TransparentKey)};
    for (int r = 0; r < 32; ++r) {
        std::uint8_t* row = canvas.Row(31 - r);
        std::memcpy(row, pixels.data() + 96 * r, 96);
        for (int byte = 0; byte < 4; ++byte) {
            const unsigned maskBits = mask[4 * r + byte];
            if (maskBits == 0) continue;
            for (int j = 0; j < 8; ++j) {
                if ((maskBits >> (7 - j)) & 1u) std::memcpy(row + 3 * (8 * byte + j), kKey, 3);
            }
        }
    }
    return true;
}

// What the image at offset really is, from its own header or PNG signature
// (a PNG's size straight from its IHDR chunk; the decoder checks the rest).
std::optional<IconImageInfo> InspectImage(Bytes data, std::uint64_t offset) {
    IconImageInfo info;
    if (IsPng(data, offset)) {
        if (!Fits(data, offset, 24)) return std::nullopt;
        const std::uint8_t* p = data.data() + offset;
        if (std::memcmp(p + 8, "\0\0\0\x0DIHDR", 8) != 0) return std::nullopt;
        auto big32 = [](const std::uint8_t* b) {
            return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                   (std::uint32_t{b[2]} << 8) | b[3];
        };
        const std::uint32_t w = big32(p + 16), h = big32(p + 20);
        if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return std::nullopt;
        return IconImageInfo{true, static_cast<int>(w), static_cast<int>(h), 32};
    }
    if (!Fits(data, offset, 40)) return std::nullopt;
    const CanvasHeader h = CanvasHeader::Parse(data.data() + offset);
    info.depth = h.biBitCount;
    info.width = h.biWidth;
    info.height = h.biHeight / 2;
    if (!IsPlainLayout(data, offset, h)) return std::nullopt;
    if (!IsIndexedDepth(info.depth) && info.depth != 24 && info.depth != 32) return std::nullopt;
    if (info.width < 1 || info.height < 1 || info.width > kMaxImageSide ||
        info.height > kMaxImageSide) {
        return std::nullopt;
    }
    return info;
}

bool IsClassic32(Bytes data, std::uint64_t offset) {
    if (IsPng(data, offset) || !Fits(data, offset, 40)) return false;
    const CanvasHeader h = CanvasHeader::Parse(data.data() + offset);
    return h.biWidth == 32 && (h.biHeight == 64 || h.biHeight == 32) &&
           CanvasBitsSize(h.biBitCount) > 0 && h.biCompression == kBiRgb;
}

std::optional<IconImage> DecodePngImage(Bytes data, std::uint64_t offset) {
    const std::optional<RgbaPicture> png = DecodePng(data.subspan(offset), kMaxImageSide);
    if (!png) return std::nullopt;
    const int w = png->width, h = png->height;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    IconImage image{raster::Surface(w, h),
                    std::vector<std::uint8_t>(count),
                    {},
                    std::vector<std::uint32_t>(count)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const std::uint8_t* p = png->rgba.data() + 4 * i;
            image.argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                            (std::uint32_t{p[1]} << 8) | p[2];
            if (p[3] < 128) {
                image.transparent[i] = 1;
            } else {
                image.colour.SetPixel(x, y, raster::Rgb(p[0], p[1], p[2]));
            }
        }
    }
    return image;
}

// A bitmap image of any size at 1, 4, 8, 24 or 32 bits. At 32 bits alpha below
// 128 is transparent; when every alpha byte is 0 (older 32-bit icons) the AND
// mask decides as at the other depths.
std::optional<IconImage> DecodeBitmap(Bytes data, std::uint64_t offset, const IconImageInfo& info) {
    const CanvasHeader h = CanvasHeader::Parse(data.data() + offset);
    const int w = info.width, ht = info.height, depth = info.depth;
    const std::uint64_t tableEntries = TableEntries(depth, h.biClrUsed);
    if (tableEntries > 256) return std::nullopt;
    const std::uint64_t tablePos = TableStart(offset, h);
    const auto stride = static_cast<std::uint64_t>(DibStride(w, depth));
    const auto maskStride = static_cast<std::uint64_t>(DibStride(w, 1));
    const std::uint64_t bitsPos = tablePos + tableEntries * 4;
    const std::uint64_t maskPos = bitsPos + stride * static_cast<std::uint64_t>(ht);
    if (!Fits(data, tablePos, tableEntries * 4) || !Fits(data, bitsPos, stride * ht)) {
        return std::nullopt;
    }
    const bool maskOk = Fits(data, maskPos, maskStride * ht);
    if (!maskOk && depth != 32) return std::nullopt;

    std::array<std::uint8_t, 1024> table{};
    std::memcpy(table.data(), data.data() + tablePos, tableEntries * 4);
    bool useAlpha = false;
    if (depth == 32) {
        for (int y = 0; y < ht && !useAlpha; ++y) {
            const std::uint8_t* row = data.data() + bitsPos + stride * y;
            for (int x = 0; x < w; ++x) {
                if (row[4 * x + 3] != 0) {
                    useAlpha = true;
                    break;
                }
            }
        }
    }
    IconImage image{
        raster::Surface(w, ht), std::vector<std::uint8_t>(static_cast<std::size_t>(w) * ht), {}};
    if (useAlpha) image.argb.resize(image.transparent.size());
    for (int r = 0; r < ht; ++r) {
        const int y = ht - 1 - r;  // rows are stored bottom-up
        const std::uint8_t* row = data.data() + bitsPos + stride * r;
        const std::uint8_t* maskRow = maskOk ? data.data() + maskPos + maskStride * r : nullptr;
        for (int x = 0; x < w; ++x) {
            bool transparent;
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (useAlpha) {
                image.argb[i] = Get32(row + 4 * x);
                transparent = row[4 * x + 3] < 128;
            } else {
                transparent = maskRow != nullptr && ((maskRow[x / 8] >> (7 - (x & 7))) & 1);
            }
            Colour c;
            if (depth >= 24) {
                const std::uint8_t* p = row + x * (depth / 8);
                c = raster::Rgb(p[2], p[1], p[0]);
            } else {
                c = TableColour(table, IndexAt(row, x, depth));
            }
            if (!transparent) {
                image.colour.SetPixel(x, y, c);
            } else {
                image.transparent[i] = 1;
                if (!useAlpha && c != 0) image.inverting.emplace_back(i, c);
            }
        }
    }
    return image;
}

std::optional<IconImage> DecodeImage(Bytes data, std::uint64_t offset) {
    const auto info = InspectImage(data, offset);
    if (!info) return std::nullopt;
    if (info->png) return DecodePngImage(data, offset);
    return DecodeBitmap(data, offset, *info);
}

// Brings a picture of any size to the 32 by 32 Canvas: whole pixels when
// enlarging, area averaging when shrinking. When averaging, colour and coverage
// are averaged apart, so transparent pixels do not darken the edges: a pixel is
// opaque when at least half of what it covers is, and takes the average colour
// of the opaque part.
void FitToCanvas(const IconImage& image, Canvas& canvas) {
    const int w = image.colour.Width(), h = image.colour.Height();
    if (w <= 32 && h <= 32) {
        raster::Surface keyed = image.colour;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (image.transparent[static_cast<std::size_t>(y) * w + x]) {
                    keyed.SetPixel(x, y, TransparentKey);
                }
            }
        }
        raster::StretchBlt(canvas, 0, 0, 32, 32, keyed, 0, 0, w, h, raster::StretchMode::Nearest);
        return;
    }
    raster::Surface coverage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!image.transparent[static_cast<std::size_t>(y) * w + x]) {
                coverage.SetPixel(x, y, 0xFFFFFF);
            }
        }
    }
    raster::Surface colour(32, 32), opaque(32, 32);
    raster::StretchBlt(colour, 0, 0, 32, 32, image.colour, 0, 0, w, h,
                       raster::StretchMode::Halftone);
    raster::StretchBlt(opaque, 0, 0, 32, 32, coverage, 0, 0, w, h, raster::StretchMode::Halftone);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int o = raster::RedOf(opaque.GetPixel(x, y));
            if (o < 128) {
                canvas.SetPixel(x, y, TransparentKey);
                continue;
            }
            const Colour c = colour.GetPixel(x, y);
            auto unmix = [o](int v) { return std::min(255, (v * 255 + o / 2) / o); };
            canvas.SetPixel(x, y,
                            raster::Rgb(unmix(raster::RedOf(c)), unmix(raster::GreenOf(c)),
                                        unmix(raster::BlueOf(c))));
        }
    }
}

// What one file may cost: pixels decoded, four 256 by 256 images' worth (at
// least a 32 by 32 image's per attempt), and PNG stream bytes walked, each
// attempt charged from its offset to the file's end (what its chunks may make
// the decoder walk), as many as the file may hold. So no file costs more than
// a few tens of milliseconds however its directory repeats or varies its
// entries.
constexpr std::uint64_t kDecodePixels = 4 * 256 * 256;
constexpr std::uint64_t kDecodeStreamBytes = kMaxIconFileBytes;

// The images of one file: each distinct offset inspected and read at most
// once, within the decode budget.
class FileImages {
  public:
    explicit FileImages(Bytes data) : data_(data), budget_(kDecodePixels, kDecodeStreamBytes) {}

    const std::optional<IconImageInfo>& Info(std::uint64_t offset) {
        const auto found = infos_.find(offset);
        if (found != infos_.end()) return found->second;
        return infos_.emplace(offset, InspectImage(data_, offset)).first->second;
    }

    // Reads the image at offset into canvas by what it is. False, and canvas
    // untouched, when it cannot be read in full, was tried before, or the
    // budget is spent.
    bool Read(std::uint64_t offset, Canvas& canvas) {
        if (!tried_.insert(offset).second) return false;
        if (IsClassic32(data_, offset))
            return budget_.Spend(DecodeBudget::kMinPixels, 0) &&
                   ReadClassicImage(data_, offset, canvas);
        const auto& info = Info(offset);
        if (!info) return false;
        const auto pixels = static_cast<std::uint64_t>(info->width) * info->height;
        if (info->png && !PngCodecProblem().empty()) {
            pngUnreadable_ = true;
            return false;
        }
        if (!budget_.Spend(pixels, info->png ? data_.size() - offset : 0)) return false;
        const auto image =
            info->png ? DecodePngImage(data_, offset) : DecodeBitmap(data_, offset, *info);
        if (!image) return false;
        FitToCanvas(*image, canvas);
        return true;
    }

    // True once an image was passed over because the budget was spent.
    bool OverBudget() const { return budget_.Refused(); }
    // True once a PNG image was passed over because PNG cannot be read here.
    bool PngUnreadable() const { return pngUnreadable_; }

  private:
    Bytes data_;
    std::unordered_map<std::uint64_t, std::optional<IconImageInfo>> infos_;
    std::unordered_set<std::uint64_t> tried_;
    DecodeBudget budget_;
    bool pngUnreadable_ = false;
};

// A 32 by 32 image at 32 bits or in PNG form, by its own header: what modern
// icons carry beside their 8 and 4-bit images, and what desktops show.
int ReadModernImage(FileImages& images, std::span<const IconDirEntry> entries, Canvas& canvas) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& info = images.Info(entries[i].imageOffset);
        if (!info || info->width != 32 || info->height != 32) continue;
        if (!info->png && info->depth != 32) continue;
        if (images.Read(entries[i].imageOffset, canvas)) return static_cast<int>(i);
    }
    return -1;
}

// When no directory entry is a 32 by 32 image at 24, 8, 4 or 1 bits: the image
// nearest to 32 by 32 by its own header, larger before smaller, deeper before
// shallower, earlier before later; the first of those that decodes.
int ReadBestImage(FileImages& images, std::span<const IconDirEntry> entries, Canvas& canvas) {
    struct Candidate {
        int distance, area, depth;
        std::size_t index;
    };
    std::vector<Candidate> candidates;
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!seen.insert(entries[i].imageOffset).second) continue;
        if (const auto& info = images.Info(entries[i].imageOffset)) {
            candidates.push_back({std::abs(info->width - 32) + std::abs(info->height - 32),
                                  info->width * info->height, info->depth, i});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.area != b.area) return a.area > b.area;
        return a.depth > b.depth;
    });
    for (const auto& c : candidates) {
        if (images.Read(entries[c.index].imageOffset, canvas)) return static_cast<int>(c.index);
    }
    return -1;
}

// The image a file with several entries opens at: the modern image, else the
// four passes, else the nearest image that reads; -1 when none reads.
int ReadChosenImage(FileImages& images, std::span<const IconDirEntry> entries, Canvas& canvas) {
    if (const int modern = ReadModernImage(images, entries, canvas); modern >= 0) return modern;
    const int chosen = SelectIconImage(entries);
    if (chosen >= 0 && images.Read(entries[static_cast<std::size_t>(chosen)].imageOffset, canvas)) {
        return chosen;
    }
    return ReadBestImage(images, entries, canvas);
}

// A cursor's hotspot from its directory entry, in canvas cells: scaled like
// the image when that is not 32 by 32, and kept inside the canvas.
int HotspotCell(int stored, int side) {
    const int scaled = side > 0 && side != 32 ? stored * 32 / side : stored;
    return std::clamp(scaled, 0, 31);
}

IconReadResult Refused(std::string reason) {
    IconReadResult result{IconReadKind::Refused, Canvas(32, 32), false};
    result.reason = std::move(reason);
    return result;
}

}  // namespace

int SelectIconImage(std::span<const IconDirEntry> entries) {
    for (const int bits : {24, 8, 4, 1}) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            if (e.width == 32 && e.height == 32 && e.bitsPerPixel == bits) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

bool ExpandIndexedBits(std::span<const std::uint8_t> bits, int depth,
                       std::span<const std::uint8_t> table, std::span<std::uint8_t, 3072> pixels) {
    const int size = IsIndexedDepth(depth) ? CanvasBitsSize(depth) : 0;
    if (size == 0 || bits.size() < static_cast<std::size_t>(size)) return false;
    // The table as 256 blue, green, red triples, black past its end.
    std::array<std::uint8_t, 768> colours{};
    const std::size_t entries = std::min<std::size_t>(table.size() / 4, 256);
    for (std::size_t i = 0; i < entries; ++i) std::memcpy(&colours[3 * i], &table[4 * i], 3);
    std::uint8_t* out = pixels.data();
    const std::uint8_t* in = bits.data();
    auto put = [&](unsigned index) {
        std::memcpy(out, &colours[3 * index], 3);
        out += 3;
    };
    if (depth == 1) {
        for (int i = 0; i < 128; ++i) {
            for (int j = 7; j >= 0; --j) put((in[i] >> j) & 1u);
        }
    } else if (depth == 4) {
        for (int i = 0; i < 512; ++i) {
            put(in[i] >> 4);
            put(in[i] & 0x0Fu);
        }
    } else {
        for (int i = 0; i < 1024; ++i) put(in[i]);
    }
    return true;
}

IconReadResult DecodeIconFile(Bytes data) {
    IconReadResult result{IconReadKind::Picture, Canvas(32, 32), false};
    FileImages images(data);
    auto unreadable = [&images] {
        if (images.PngUnreadable()) return Refused(PngReadProblem());
        return Refused(images.OverBudget() ? kTooLargeReason : kDamagedFileReason);
    };
    // A PNG file named .ico, as favicons often are: the picture it is.
    if (IsPng(data, 0)) {
        if (!images.Read(0, result.canvas)) return unreadable();
        result.decoded = true;
        return result;
    }
    if (data.size() < 6) return Refused(kNotAnIconReason);
    const std::uint32_t type = Get16(data.data() + 2);
    if (Get16(data.data()) != 0 || (type != 1 && type != 2)) return Refused(kNotAnIconReason);
    const int count = static_cast<std::int16_t>(Get16(data.data() + 4));
    std::vector<IconDirEntry> entries;
    const std::size_t available = (data.size() - 6) / 16;
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    for (std::size_t i = 0; i < std::min(wanted, available); ++i) {
        const std::uint8_t* e = data.data() + 6 + 16 * i;
        entries.push_back({e[0], e[1], e[2], static_cast<int>(Get16(e + 4)),
                           static_cast<int>(Get16(e + 6)), Get32(e + 8), Get32(e + 12)});
    }
    if (entries.empty()) return Refused(kDamagedFileReason);
    result.images = ReadStoredImages(data);

    int chosen = -1;
    if (count > 1) {
        chosen = ReadChosenImage(images, entries, result.canvas);
        if (chosen < 0) {
            if (images.PngUnreadable()) return Refused(PngReadProblem());
            result.kind = IconReadKind::Fallback;
            return result;
        }
    } else {
        if (!images.Read(entries[0].imageOffset, result.canvas)) return unreadable();
        chosen = 0;
    }
    result.decoded = true;
    result.image = chosen;
    if (type == 2) {
        const IconDirEntry& e = entries[static_cast<std::size_t>(chosen)];
        const auto& info = images.Info(e.imageOffset);
        result.cursor = true;
        result.hotspotX = HotspotCell(e.planes, info ? info->width : 32);
        result.hotspotY = HotspotCell(e.bitsPerPixel, info ? info->height : 32);
    }
    return result;
}

IconReadResult ReadIconFile(const std::string& path) {
    if (path.empty()) return {};
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};  // no such file: nothing to say
        return Refused(std::strerror(errno));
    }
    if (const char* refusal = NotARegularFile(st.st_mode)) return Refused(refusal);
    // Non-blocking, so that a file swapped for a FIFO since the check cannot
    // hang the program; it is then refused by the second check.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Refused(std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    int error = 0;
    if (fstat(fd, &st) != 0) {
        error = errno;
    } else if (const char* refusal = NotARegularFile(st.st_mode)) {
        close(fd);
        return Refused(refusal);
    } else {
        const auto limit = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), kMaxIconFileBytes));
        error = ReadUpTo(fd, limit, limit, bytes);
    }
    close(fd);
    if (error != 0) return Refused(std::strerror(error));
    return DecodeIconFile(bytes);
}

std::optional<IconImageInfo> InspectIconImage(Bytes data, std::uint64_t offset) {
    return InspectImage(data, offset);
}

std::optional<IconImage> DecodeIconImage(Bytes data, std::uint64_t offset) {
    return DecodeImage(data, offset);
}

void FitIconImageToCanvas(const IconImage& image, Canvas& canvas) { FitToCanvas(image, canvas); }

}  // namespace gc

// thumbnail: a PNG picture of an icon, cursor, animated cursor or X cursor
// file for a file manager, as its thumbnailer entry asks: "thumbnail %i %o %s".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "cli/commands.h"
#include "cli/reasons.h"
#include "core/canvas/sized_picture.h"
#include "core/export/animated_cursor_reader.h"
#include "core/iconfile/icon_reader.h"
#include "core/iconfile/png_codec.h"
#include "core/io/file_reading.h"
#include "core/io/file_writer.h"
#include "core/xcursor/xcursor_file.h"

namespace gc::cli {

namespace {

constexpr int kMaxThumbnailSide = 4096;
// An animated cursor may be larger than an icon file; only its first frame is
// used, and the file is read up to here.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
unsigned U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<unsigned>(b[at]) | static_cast<unsigned>(b[at + 1]) << 8;
}

bool IsIconFile(std::span<const std::uint8_t> b) {
    return b.size() >= 6 && U16(b, 0) == 0 && (U16(b, 2) == 1 || U16(b, 2) == 2) && U16(b, 4) > 0;
}

// The image of an icon or cursor file whose larger side is nearest to size
// (the larger image on a tie, then the deeper one), decoded at its own size.
std::optional<ArgbPicture> NearestIconImage(std::span<const std::uint8_t> b, int size) {
    if (!IsIconFile(b)) return std::nullopt;
    const std::size_t count = U16(b, 4);
    struct Candidate {
        std::uint64_t offset;
        IconImageInfo info;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= b.size(); ++i) {
        const std::uint64_t offset = U32(b, 6 + 16 * i + 12);
        if (const auto info = InspectIconImage(b, offset)) candidates.push_back({offset, *info});
    }
    const auto distance = [size](const IconImageInfo& info) {
        return std::abs(std::max(info.width, info.height) - size);
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Candidate& a, const Candidate& c) {
                         if (distance(a.info) != distance(c.info))
                             return distance(a.info) < distance(c.info);
                         if (a.info.width != c.info.width) return a.info.width > c.info.width;
                         return a.info.depth > c.info.depth;
                     });
    for (const Candidate& c : candidates) {
        const auto image = DecodeIconImage(b, c.offset);
        if (!image) continue;
        ArgbPicture out;
        out.width = image->colour.Width();
        out.height = image->colour.Height();
        out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * out.width + x;
                const raster::Colour c = image->colour.GetPixel(x, y);
                out.pixels[i] = image->transparent[i]
                                    ? 0
                                    : 0xFF000000u |
                                          static_cast<std::uint32_t>(raster::RedOf(c)) << 16 |
                                          static_cast<std::uint32_t>(raster::GreenOf(c)) << 8 |
                                          static_cast<std::uint32_t>(raster::BlueOf(c));
            }
        }
        return out;
    }
    return std::nullopt;
}

// Fits picture into size by size: enlarged by the largest whole factor that
// fits, each pixel a solid block, or shrunk by area averaging (transparent
// pixels lend no colour).
ArgbPicture Fit(const ArgbPicture& picture, int size) {
    const int side = std::max(picture.width, picture.height);
    if (side <= size) {
        const int k = size / side;
        return ScalePicture(picture, picture.width * k, picture.height * k);
    }
    return ScalePicture(
        picture, std::max(1, static_cast<int>(static_cast<long>(picture.width) * size / side)),
        std::max(1, static_cast<int>(static_cast<long>(picture.height) * size / side)));
}

std::optional<std::vector<std::uint8_t>> ThumbnailPng(const ArgbPicture& picture) {
    RgbaPicture rgba{picture.width, picture.height, {}};
    rgba.rgba.reserve(picture.pixels.size() * 4);
    for (const std::uint32_t p : picture.pixels) {
        rgba.rgba.insert(rgba.rgba.end(),
                         {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                          static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
    return EncodePng(rgba, false);
}

// The file's bytes, a regular file only (opened so that a FIFO cannot block);
// the reason when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::string& reason) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        close(fd);
        return std::nullopt;
    }
    const std::size_t size =
        std::min<std::size_t>(static_cast<std::size_t>(st.st_size), kMaxInputBytes);
    std::vector<std::uint8_t> bytes;
    const int error = ReadUpTo(fd, size, size, bytes);
    close(fd);
    if (error != 0) {
        reason = std::strerror(error);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

int RunThumbnail(const Args& args) {
    if (args.size() != 3) return UsageError("thumbnail needs IN OUT.png SIZE");
    const std::string& in = args[0];
    const std::string& out = args[1];
    const std::string& sizeText = args[2];
    int size = 0;
    for (char c : sizeText) {
        if (c < '0' || c > '9' || size > kMaxThumbnailSide) {
            size = 0;
            break;
        }
        size = size * 10 + (c - '0');
    }
    if (size < 1 || size > kMaxThumbnailSide) {
        return UsageError("bad SIZE '" + sizeText + "': use 1 to 4096 pixels");
    }

    std::string reason;
    const auto bytes = ReadInput(in, reason);
    if (!bytes) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", in.c_str(),
                     reason.c_str());
        return 1;
    }
    std::span<const std::uint8_t> data(*bytes);
    // An animated cursor shows its first stored frame, read as the editor
    // reads the file (whole, whatever its size up to the reader's limit).
    AnimatedCursorFile animation;
    if (IsAnimatedCursorFile(data)) {
        if (const AniResult read = ReadAnimatedCursor(in, animation); !read) {
            std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", in.c_str(),
                         read.reason.c_str());
            return 1;
        }
        data = animation.frames.front();
    }
    std::optional<ArgbPicture> picture;
    if (IsXcursorFile(data)) {
        if (auto image = XcursorImageNearest(data, size)) picture = std::move(image->picture);
    } else {
        picture = NearestIconImage(data, size);
    }
    if (!picture) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", in.c_str(),
                     IsIconFile(data) || IsXcursorFile(data) ? "no picture in it can be read"
                                                             : "it is not an icon or cursor file");
        return 1;
    }
    const auto png = ThumbnailPng(Fit(*picture, size));
    if (!png) {
        const std::string problem = PngCodecProblem();
        std::fprintf(stderr, "glyphcrafter-cli: cannot make the thumbnail of '%s'%s%s\n",
                     in.c_str(), problem.empty() ? "" : ": ", problem.c_str());
        return 1;
    }
    WarnUnfinishedSave(out);
    const WriteResult written = WriteFileSafely(out, *png);
    if (!written) return WriteFailed(out, written);
    return 0;
}

}  // namespace gc::cli

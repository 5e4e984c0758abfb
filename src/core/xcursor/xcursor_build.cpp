/*
 * Turns Windows cursor, icon and PNG bytes into X cursor images, and X cursor bytes into a 32 by
 * 32 canvas. In the first direction ReadCursorSource decodes bytes to frames of ARGB images, and
 * BuildXcursorImages then picks and scales one image per frame and size, giving a list that
 * EncodeXcursorFile can write. A canvas needs no decoding and is scaled straight to each export
 * size. In the other direction ReadIconOrXcursorFile looks at the first four bytes and passes the
 * file either to DecodeXcursorIntoCanvas or to ReadIconFile. Failures come back as a reason or,
 * from BuildXcursorFileOfCanvas, as no bytes.
 */
#include "core/xcursor/xcursor_build.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "core/canvas/picture_sizes.h"
#include "core/export/animated_cursor.h"
#include "core/export/animated_cursor_reader.h"
#include "core/io/file_kind.h"
#include "core/io/file_reading.h"
#include "core/io/little_endian.h"

namespace gc {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Pixels decoded from one source file, all frames together: far above what
// cursors hold, small enough that a hostile file cannot exhaust memory.
constexpr std::uint64_t kSourcePixelBudget = std::uint64_t{16} << 20;

// The largest X cursor file read in whole.
constexpr std::size_t kMaxXcursorReadBytes = std::size_t{64} << 20;

int Side(const ArgbPicture& p) { return std::max(p.width, p.height); }

// picture brought to nominal size: its longer side becomes size.
ArgbPicture AtSize(const ArgbPicture& picture, int size) {
    const int side = Side(picture);
    if (side == size) return picture;
    // One factor serves both sides, so proportions hold: 48 by 24 at size 32 becomes 32 by 16. The
    // floor of 1 keeps a thin picture from vanishing: 64 by 1 at size 32 would otherwise have
    // height 0.
    const int w = std::max(1, ScaleCoordinate(picture.width, side, size));
    const int h = std::max(1, ScaleCoordinate(picture.height, side, size));
    return ScalePicture(picture, w, h);
}

XcursorImage ImageAtSize(const SourceImage& source, int size, std::uint32_t delay) {
    XcursorImage image;
    image.nominal = static_cast<std::uint32_t>(size);
    image.picture = AtSize(source.picture, size);
    // The hotspot follows the real width and height, not size, because the shorter side may be
    // less than size: when 48 by 24 becomes 32 by 16, row 23 moves to 23 * 16 / 24 = 15.
    // EncodeXcursorFile refuses a hotspot that is not on a pixel, hence the clamps.
    image.xhot = std::clamp(ScaleCoordinate(source.xhot, source.picture.width, image.picture.width),
                            0, image.picture.width - 1);
    image.yhot =
        std::clamp(ScaleCoordinate(source.yhot, source.picture.height, image.picture.height), 0,
                   image.picture.height - 1);
    image.delay = delay;
    return image;
}

// The image a size is made from: that size, else the nearest larger, else
// the largest; the deepest of equals, the first of equally deep.
const SourceImage& SourceFor(const SourceFrame& frame, int size) {
    // Needs at least one image in the frame; BuildXcursorImages skips empty frames before calling.
    // The reference returned points into frame.
    const SourceImage* best = &frame.images.front();
    // Tuples compare left to right and the lowest wins. For size 48 and images of 32 and 64, the
    // ranks start (2, 16) and (1, 16), so 64 is taken although 32 is just as near. Depth is
    // negated to make the deeper image rank lower.
    auto rank = [size](const SourceImage& image) {
        const int side = Side(image.picture);
        // 0: exact, 1: larger (nearer first), 2: smaller (larger first).
        const int kind = side == size ? 0 : (side > size ? 1 : 2);
        const int distance = kind == 1 ? side - size : (kind == 2 ? size - side : 0);
        return std::tuple(kind, distance, -image.depth);
    };
    for (const SourceImage& image : frame.images) {
        // Strictly less, so that a later image of equal rank does not displace an earlier one.
        if (rank(image) < rank(*best)) best = &image;
    }
    return *best;
}

bool IsPngFile(Bytes data) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0;
}

// The images of one icon or cursor file (or a PNG picture, as icons often
// are), at most budget pixels in all.
std::optional<std::vector<SourceImage>> ReadIconImages(Bytes data, std::uint64_t& budget) {
    struct Entry {
        std::uint32_t offset = 0;
        int xhot = 0;
        int yhot = 0;
    };
    std::vector<Entry> entries;
    if (IsPngFile(data)) {
        // A PNG has no directory: the whole file is one image at offset 0, with hotspot 0,0.
        entries.push_back({});
    } else if (IsIconOrCursorFile(data)) {
        const bool cursor = Get16(data.data() + 2) == 2;
        // The count in the header is only a claim, so it is capped by the 16-byte entries that fit
        // after the 6-byte header: 38 bytes hold two at most.
        const std::size_t count =
            std::min<std::size_t>(Get16(data.data() + 4), (data.size() - 6) / 16);
        std::unordered_set<std::uint32_t> seen;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* e = data.data() + 6 + 16 * i;
            // Entries that share an offset name the same image. It is decoded once, with the
            // hotspot of the first such entry.
            if (!seen.insert(Get32(e + 12)).second) continue;
            // Bytes 4 to 7 of an entry hold the hotspot in a cursor but colour planes and bit
            // depth in an icon, so an icon's must not be read as a position.
            entries.push_back({Get32(e + 12), cursor ? static_cast<int>(Get16(e + 4)) : 0,
                               cursor ? static_cast<int>(Get16(e + 6)) : 0});
        }
    } else {
        return std::nullopt;
    }
    std::vector<SourceImage> images;
    for (const Entry& entry : entries) {
        const std::uint32_t offset = entry.offset;
        const auto info = InspectIconImage(data, offset);
        if (!info) continue;
        const auto pixels = static_cast<std::uint64_t>(info->width) * info->height;
        // Checked before decoding, so an oversized image costs no memory. The images already read
        // are kept; the rest of the file is given up.
        if (pixels > budget) break;
        budget -= pixels;
        const auto decoded = DecodeIconImage(data, offset);
        if (!decoded) continue;
        SourceImage image;
        image.depth = info->depth;
        image.picture = {info->width, info->height, {}};
        // The new pixels are 0, fully transparent, and masked pixels below rely on that because
        // nothing is written for them.
        image.picture.pixels.resize(static_cast<std::size_t>(pixels));
        for (int y = 0; y < info->height; ++y) {
            for (int x = 0; x < info->width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * info->width + x;
                std::uint32_t& out = image.picture.pixels[at];
                if (!decoded->argb.empty()) {
                    // An image with its own alpha keeps it, and a pixel of alpha 0 loses its
                    // hidden colour. Without argb the mask decides, and each pixel it shows gets
                    // alpha 255.
                    out = ArgbAlpha(decoded->argb[at]) == 0 ? 0 : decoded->argb[at];
                } else if (!decoded->transparent[at]) {
                    const Colour c = decoded->colour.GetPixel(x, y);
                    out = 0xFF000000u | (static_cast<std::uint32_t>(raster::RedOf(c)) << 16) |
                          (static_cast<std::uint32_t>(raster::GreenOf(c)) << 8) |
                          static_cast<std::uint32_t>(raster::BlueOf(c));
                }
            }
        }
        // A pixel that inverts the screen shows, over white, the inverse of
        // its colour: X cursors cannot invert, so it takes that colour.
        for (const auto& [at, c] : decoded->inverting) {
            // Black (0) becomes white (0xFFFFFF) and white becomes black; the mask drops the top
            // byte that ~ sets. This runs after the loop above in order to overwrite what it
            // stored.
            const Colour shown = ~c & 0xFFFFFFu;
            image.picture.pixels[at] = 0xFF000000u |
                                       (static_cast<std::uint32_t>(raster::RedOf(shown)) << 16) |
                                       (static_cast<std::uint32_t>(raster::GreenOf(shown)) << 8) |
                                       static_cast<std::uint32_t>(raster::BlueOf(shown));
        }
        // A file may give a hotspot outside its image; it is moved to the nearest edge pixel
        // instead of costing the image.
        image.xhot = std::clamp(entry.xhot, 0, info->width - 1);
        image.yhot = std::clamp(entry.yhot, 0, info->height - 1);
        images.push_back(std::move(image));
    }
    if (images.empty()) return std::nullopt;
    return images;
}

IconReadResult RefusedRead(std::string reason) {
    IconReadResult result{IconReadKind::Refused, Canvas(32, 32), false};
    result.reason = std::move(reason);
    return result;
}

}  // namespace

XcursorImage XcursorImageOfCanvas(const Canvas& canvas, int hotX, int hotY, int size) {
    // The rule every file of several sizes follows: whole pixels up, by area
    // down with the alpha of the key's share.
    const AlphaPicture scaled = ScalePicture(canvas, TransparentKey, size, AlphaRule::Coverage);
    XcursorImage image;
    image.nominal = static_cast<std::uint32_t>(size);
    image.picture = {scaled.width, scaled.height, {}};
    image.picture.pixels.reserve(scaled.colour.size());
    // colour and alpha run in parallel. A pixel of alpha 0 is stored as 0, so no colour stays
    // behind in a pixel that cannot be seen.
    for (std::size_t i = 0; i < scaled.colour.size(); ++i) {
        const Colour c = scaled.colour[i];
        image.picture.pixels.push_back(
            scaled.alpha[i] == 0 ? 0
                                 : (std::uint32_t{scaled.alpha[i]} << 24) |
                                       (static_cast<std::uint32_t>(raster::RedOf(c)) << 16) |
                                       (static_cast<std::uint32_t>(raster::GreenOf(c)) << 8) |
                                       static_cast<std::uint32_t>(raster::BlueOf(c)));
    }
    // On a 32-cell canvas, column 10 lands on 10 * 48 / 32 = 15 at size 48 and on 7 (7.5 rounded
    // down) at size 24.
    image.xhot =
        std::clamp(ScaleCoordinate(hotX, canvas.Width(), scaled.width), 0, scaled.width - 1);
    image.yhot =
        std::clamp(ScaleCoordinate(hotY, canvas.Height(), scaled.height), 0, scaled.height - 1);
    return image;
}

std::vector<std::uint8_t> BuildXcursorFileOfCanvas(const Canvas& canvas, int hotX, int hotY) {
    // Checked here because XcursorImageOfCanvas would clamp an outside hotspot to the edge and
    // hide the mistake.
    if (!canvas.Contains(hotX, hotY)) return {};
    std::vector<XcursorImage> images;
    for (const int size : kXcursorExportSizes)
        images.push_back(XcursorImageOfCanvas(canvas, hotX, hotY, size));
    return EncodeXcursorFile(images);
}

SourceRead ReadCursorSource(Bytes bytes) {
    SourceRead result;
    std::uint64_t budget = kSourcePixelBudget;
    if (IsAnimatedCursorFile(bytes)) {
        AnimatedCursorFile ani;
        if (std::string reason = ParseAnimatedCursor(bytes, ani); !reason.empty()) {
            result.reason = std::move(reason);
            return result;
        }
        // Each stored frame is decoded once, however many steps show it.
        std::vector<std::optional<std::vector<SourceImage>>> decoded(ani.frames.size());
        // Steps, not stored frames, set the output order, so a frame shown twice appears twice.
        // One unreadable frame refuses the whole animation, including when the shared budget has
        // run out before it.
        for (const AniStep& step : ani.steps) {
            auto& images = decoded[step.frame];
            if (!images) {
                images = ReadIconImages(ani.frames[step.frame], budget);
                if (!images) {
                    result.frames.clear();
                    result.reason = "Frame " + std::to_string(step.frame + 1) +
                                    " of the animation cannot be read.";
                    return result;
                }
            }
            // The images are copied, not moved, since a later step may show the same stored frame.
            result.frames.push_back(
                {*images, static_cast<std::uint32_t>(IntervalForRate(step.rate))});
        }
        result.ok = !result.frames.empty();
        if (!result.ok) result.reason = "The animation has no frames.";
        return result;
    }
    // Tested apart from decoding so that a file of another kind and a damaged cursor get different
    // reasons.
    if (!IsIconOrCursorFile(bytes) && !IsPngFile(bytes)) {
        result.reason = kNotACursorReason;
        return result;
    }
    auto images = ReadIconImages(bytes, budget);
    if (!images) {
        result.reason = kDamagedFileReason;
        return result;
    }
    result.frames.push_back({std::move(*images), 0});
    result.ok = true;
    return result;
}

XcursorBuild BuildXcursorImages(std::span<const SourceFrame> frames,
                                const XcursorOptions& options) {
    XcursorBuild build;
    // The first frame must hold an image: it supplies the default sizes and the picture the
    // hotspot is measured on.
    if (frames.empty() || frames.front().images.empty()) {
        build.reason = "There is no picture to write.";
        return build;
    }
    // The sizes written, and for the first frame without sizes the images
    // kept as they are.
    std::vector<int> sizes = options.sizes;
    if (sizes.empty()) {
        for (const SourceImage& image : frames.front().images) sizes.push_back(Side(image.picture));
    }
    // Sorting gives the ascending order of the result, and unique drops repeats: a 32-pixel image
    // stored at two depths gives one size, for which SourceFor takes the deeper.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

    std::vector<SourceFrame> adjusted(frames.begin(), frames.end());
    if (options.hotspot) {
        const auto [hx, hy] = *options.hotspot;
        // max_element returns the first of equally large images, and its width and height bound
        // the hotspot accepted.
        const SourceImage& largest = *std::max_element(
            frames.front().images.begin(), frames.front().images.end(),
            [](const auto& a, const auto& b) { return Side(a.picture) < Side(b.picture); });
        if (hx < 0 || hy < 0 || hx >= largest.picture.width || hy >= largest.picture.height) {
            build.reason = "The hotspot " + std::to_string(hx) + "," + std::to_string(hy) +
                           " lies outside the " + std::to_string(largest.picture.width) + "x" +
                           std::to_string(largest.picture.height) + " picture.";
            return build;
        }
        for (SourceFrame& frame : adjusted) {
            for (SourceImage& image : frame.images) {
                // Replaces the file's own hotspot in the copied frames only. With a largest image
                // 64 wide, x = 40 becomes 20 in one 32 wide; ImageAtSize then scales that again
                // for the size written.
                image.xhot = ScaleCoordinate(hx, largest.picture.width, image.picture.width);
                image.yhot = ScaleCoordinate(hy, largest.picture.height, image.picture.height);
            }
        }
    }
    // Counts the file EncodeXcursorFile would make: 16 bytes of header, then for each image a
    // 12-byte table entry, a 36-byte header and 4 bytes a pixel. A 32 by 32 image adds 4144.
    std::uint64_t bytes = 16;
    for (const int size : sizes) {
        // Frames are the inner loop because X cursor loaders take the images of one nominal size,
        // in file order, as the steps of an animation.
        for (const SourceFrame& frame : adjusted) {
            if (frame.images.empty()) continue;
            XcursorImage image = ImageAtSize(SourceFor(frame, size), size, frame.delay);
            bytes += 12 + 36 + 4 * image.picture.pixels.size();
            if (bytes > kMaxXcursorFileBytes) {
                build.images.clear();
                build.reason = "The X cursor file would be too large.";
                return build;
            }
            build.images.push_back(std::move(image));
        }
    }
    build.ok = true;
    return build;
}

IconReadResult DecodeXcursorIntoCanvas(Bytes bytes) {
    if (!IsXcursorFile(bytes)) return RefusedRead(kNotAnXcursorReason);
    const auto image = XcursorImageNearest(bytes, 32);
    if (!image) return RefusedRead(kDamagedXcursorReason);
    const ArgbPicture& p = image->picture;
    IconImage icon{
        raster::Surface(p.width, p.height), std::vector<std::uint8_t>(p.pixels.size()), {}, {}};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t v = p.At(x, y);
            const std::size_t at = static_cast<std::size_t>(y) * p.width + x;
            // The canvas has no partial alpha, so each pixel is either clear or solid: 127 is
            // dropped, 128 keeps its full colour.
            if (ArgbAlpha(v) < 128) {
                icon.transparent[at] = 1;
            } else {
                icon.colour.SetPixel(x, y,
                                     raster::Rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
            }
        }
    }
    IconReadResult result{IconReadKind::Picture, Canvas(32, 32), true};
    FitIconImageToCanvas(icon, result.canvas);
    result.cursor = true;
    result.xcursor = true;
    // The reader accepts a hotspot equal to the width, which scales to 32, one past the last cell;
    // the clamp brings it to 31.
    result.hotspotX = std::clamp(ScaleCoordinate(image->xhot, p.width, 32), 0, 31);
    result.hotspotY = std::clamp(ScaleCoordinate(image->yhot, p.height, 32), 0, 31);
    return result;
}

std::string ReadRegularFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // O_NONBLOCK keeps open from waiting on a named pipe that has no writer. The type is then
    // checked on the open descriptor, so the file tested is the file read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat st {};
    std::string reason;
    if (fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (const char* refusal = NotARegularFile(st.st_mode)) {
        reason = refusal;
    } else {
        // A file longer than limit is not refused; only its first limit bytes are asked for, which
        // is how a caller can fetch just the head.
        const auto size = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), limit));
        if (const int error = ReadUpTo(fd, size, size, bytes)) reason = std::strerror(error);
    }
    close(fd);
    // A failed read may have left part of the data, so a reason comes with empty bytes.
    if (!reason.empty()) bytes.clear();
    return reason;
}

IconReadResult ReadIconOrXcursorFile(const std::string& path) {
    std::vector<std::uint8_t> head;
    // An empty path, a head that cannot be read and a file of another kind all go to ReadIconFile,
    // which then gives the result or the reason.
    if (path.empty() || !ReadRegularFile(path, 4, head).empty() || !IsXcursorFile(head))
        return ReadIconFile(path);
    std::vector<std::uint8_t> bytes;
    if (std::string reason = ReadRegularFile(path, kMaxXcursorReadBytes, bytes); !reason.empty())
        return RefusedRead(std::move(reason));
    return DecodeXcursorIntoCanvas(bytes);
}

}  // namespace gc

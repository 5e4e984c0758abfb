// X cursor files, the cursor format of X11 desktops: a table of contents and
// image chunks, each image at a nominal size with its hotspot and, in an
// animation, its delay. Every integer is little-endian; pixels are 32-bit
// ARGB with premultiplied alpha in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/canvas/sized_picture.h"

namespace gc {

constexpr std::uint32_t kXcursorImageType = 0xFFFD0002u;
constexpr std::uint32_t kXcursorCommentType = 0xFFFE0001u;
// Images wider or taller than this are refused when reading (the format
// allows 0x7FFF).
constexpr int kMaxXcursorSide = 1024;

// One image. The picture is held not premultiplied; the file stores it
// premultiplied.
struct XcursorImage {
    std::uint32_t nominal = 0;  // the size desktops ask for
    int xhot = 0;
    int yhot = 0;
    std::uint32_t delay = 0;  // milliseconds to the next frame of an animation
    ArgbPicture picture;
    friend bool operator==(const XcursorImage&, const XcursorImage&) = default;
};

// Whether bytes start with the "Xcur" magic.
bool IsXcursorFile(std::span<const std::uint8_t> bytes);

// The file for images, in the order given: the frames of one nominal size
// follow each other in frame order. Empty when there are no images or one is
// empty, larger than 0x7FFF or has its hotspot outside it.
std::vector<std::uint8_t> EncodeXcursorFile(std::span<const XcursorImage> images);

// Why an X cursor file is refused.
inline constexpr const char* kNotAnXcursorReason = "This file is not an X cursor.";
inline constexpr const char* kDamagedXcursorReason = "The file is damaged.";

struct XcursorDecodeResult {
    bool ok = false;
    std::vector<XcursorImage> images;  // in the order of the table of contents
    std::string reason = {};           // when !ok
};

// Every image of the file. The table of contents must lie inside the file;
// an image chunk that lies partly outside it, is larger than kMaxXcursorSide
// or disagrees with its table entry is left out, and so is an image that
// would take the pixels decoded past the size of the file (entries that point
// at one chunk again). Not ok when no image is left.
XcursorDecodeResult DecodeXcursorFile(std::span<const std::uint8_t> bytes);

// The nominal sizes of the file's readable images, ascending, each once.
std::vector<std::uint32_t> XcursorNominalSizes(std::span<const std::uint8_t> bytes);

// The first frame of the nominal size nearest to size (the larger of two
// equally near), decoding only that image; nullopt when none reads.
std::optional<XcursorImage> XcursorImageNearest(std::span<const std::uint8_t> bytes, int size);

}  // namespace gc

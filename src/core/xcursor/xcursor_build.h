// X cursors made from the editor's picture and from Windows cursor, icon and
// animated cursor files, and X cursor files opened as the editor's picture.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/iconfile/icon_reader.h"
#include "core/io/file_writer.h"
#include "core/xcursor/xcursor_file.h"

namespace gc {

// The nominal sizes the window's export writes.
inline constexpr int kXcursorExportSizes[] = {24, 32, 48, 64};

// The canvas at nominal size (a size-by-size picture: smaller by area with the
// alpha of the key's share, larger by whole pixels) with the hotspot given in
// canvas cells scaled to it, rounded down.
XcursorImage XcursorImageOfCanvas(const Canvas& canvas, int hotX, int hotY, int size);

// The X cursor file the window writes: the canvas at each of
// kXcursorExportSizes. Empty when the hotspot is outside the canvas.
std::vector<std::uint8_t> BuildXcursorFileOfCanvas(const Canvas& canvas, int hotX, int hotY);

// One image of a Windows file with its hotspot (0,0 for an icon) and depth.
struct SourceImage {
    ArgbPicture picture;
    int xhot = 0;
    int yhot = 0;
    int depth = 0;  // 32 for a PNG image
};

// One frame: the images of one cursor or icon file, and for an animation the
// time to the next frame.
struct SourceFrame {
    std::vector<SourceImage> images;
    std::uint32_t delay = 0;  // milliseconds
};

struct SourceRead {
    bool ok = false;
    std::vector<SourceFrame> frames;
    std::string reason = {};  // when !ok
};

inline constexpr const char* kNotACursorReason =
    "This file is not a cursor, an icon or an animated cursor.";

// The frames of a .cur or .ico file (one frame; a PNG picture counts as an
// icon of one image) or an .ani (each frame in the order its sequence gives,
// with its delay), told apart by content. Alpha of
// 32-bit and PNG images is kept; a pixel that inverts the screen becomes the
// colour it shows over white. Images that cannot be read are left out; a
// file or frame with none is refused.
SourceRead ReadCursorSource(std::span<const std::uint8_t> bytes);

struct XcursorOptions {
    std::vector<int> sizes;  // empty: the sizes of the (first) frame, as they are
    // In pixels of the first frame's largest image, scaled to each image.
    std::optional<std::pair<int, int>> hotspot;
};

struct XcursorBuild {
    bool ok = false;
    std::vector<XcursorImage> images;  // by size ascending, then in frame order
    std::string reason = {};
};

// Sizes and their pixels: each size of each frame is made from the frame's
// image of that size, else the nearest larger one, else its largest (of
// images of one size, the deepest), scaled as ScalePicture does, hotspots
// scaled rounded down. Without sizes the first frame's sizes are written and
// its images kept as they are.
XcursorBuild BuildXcursorImages(std::span<const SourceFrame> frames, const XcursorOptions& options);

// The largest file that BuildXcursorImages' images may make.
constexpr std::uint64_t kMaxXcursorFileBytes = std::uint64_t{256} << 20;

// The editor's reading of an X cursor file: the first frame at nominal size
// 32, else at the nearest (the larger on a tie), brought to 32 by 32 as the
// icon reader brings other sizes; alpha below 128 becomes TransparentKey. The
// result is a cursor with the image's hotspot, flagged xcursor.
IconReadResult DecodeXcursorIntoCanvas(std::span<const std::uint8_t> bytes);

// Reads a whole regular file of at most limit bytes (never opened in a way
// that could block). Empty on success, else the reason.
std::string ReadRegularFile(const std::string& path, std::size_t limit,
                            std::vector<std::uint8_t>& bytes);

// What Open and the command line's convert read: an X cursor file by its
// magic, otherwise an icon or cursor file as ReadIconFile reads it.
IconReadResult ReadIconOrXcursorFile(const std::string& path);

}  // namespace gc

// Reading .ico and .cur files into a 32 by 32 Canvas.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/stored_image.h"

namespace gc {

// One 16-byte directory entry as stored.
struct IconDirEntry {
    int width = 0;  // 0 stands for 256 in the file; kept as stored
    int height = 0;
    int colourCount = 0;
    int planes = 0;        // hotspot X in a cursor
    int bitsPerPixel = 0;  // hotspot Y in a cursor
    std::uint32_t bytesInRes = 0;
    std::uint32_t imageOffset = 0;
};

// The first entry that is 32 by 32 with 24 bits per pixel in its directory
// field, else the first at 8, then 4, then 1 bits; -1 when there is none.
int SelectIconImage(std::span<const IconDirEntry> entries);

// Expands 1, 4 or 8-bit indices (128, 512 or 1024 bytes in bits) through table
// (4-byte entries blue, green, red, reserved; an index past the table's end
// gives black) into 1024 pixels of blue, green, red. False, and pixels left
// alone, for another depth or too short a bit buffer.
bool ExpandIndexedBits(std::span<const std::uint8_t> bits, int depth,
                       std::span<const std::uint8_t> table, std::span<std::uint8_t, 3072> pixels);

enum class IconReadKind {
    Nothing,   // empty path or no such file: nothing may change
    Picture,   // canvas holds the picture
    Fallback,  // several images, none decodable: show the file's associated icon
    Refused,   // no image could be read: reason says why, and nothing may change
};

// Why a file is refused, besides the system's reasons ("Permission denied").
inline constexpr const char* kNotAnIconReason = "This file is not an icon or cursor.";
inline constexpr const char* kDamagedFileReason = "The file is damaged.";
inline constexpr const char* kTooLargeReason = "The picture in this file is too large.";

struct IconReadResult {
    IconReadKind kind = IconReadKind::Nothing;
    Canvas canvas;            // 32 by 32; black unless decoded (also for Fallback)
    bool decoded = false;     // an image was read in full (kind Picture)
    std::string reason = {};  // for Refused
    // A cursor file (type 2) and the hotspot of the image read, in canvas cells.
    bool cursor = false;
    int hotspotX = 0;
    int hotspotY = 0;
    // The directory entry of the image read; -1 for a PNG file or none.
    int image = -1;
    // An X cursor file: Save must not write an icon or cursor over it.
    bool xcursor = false;
    // Every image of the file as stored, in directory order (none for a PNG
    // file), so that a save can write the ones not edited again.
    std::vector<StoredIconImage> images = {};
};

// Decodes a whole file's bytes. Never Nothing. Bytes outside the data are never
// read, each image is decoded at most once, and the pixels decoded per file are
// bounded. A file with several images opens at a 32 by 32 image at 32 bits or
// in PNG form when it has one, else as the four passes choose; a PNG file opens
// as its picture.
IconReadResult DecodeIconFile(std::span<const std::uint8_t> bytes);

// Reads the file at path and decodes it: Nothing when path is empty or names
// no file; Refused with the system's reason when it cannot be read, or when it
// is a folder, FIFO or device (never opened in a way that could block).
IconReadResult ReadIconFile(const std::string& path);

// What one image of a file is, by its own header or PNG signature.
struct IconImageInfo {
    bool png = false;
    int width = 0;
    int height = 0;
    int depth = 0;  // 32 for a PNG image
};

// One image at its own size: colour (black where transparent) and which pixels
// are transparent (1 per pixel, row-major from the top).
struct IconImage {
    raster::Surface colour;
    std::vector<std::uint8_t> transparent;
    // Pixels that the AND mask makes transparent over a colour other than
    // black, which invert the screen where the icon is drawn: index
    // (row-major) and that colour.
    std::vector<std::pair<std::size_t, Colour>> inverting;
    // For a PNG image and a 32-bit image that uses its alpha channel: every
    // pixel as stored, 0xAARRGGBB not premultiplied (row-major from the top;
    // transparent is alpha below 128); empty otherwise.
    std::vector<std::uint32_t> argb = {};
};

// The image stored at offset in data (a bitmap image of 1, 4, 8, 24 or 32 bits
// with its mask, or a PNG image), up to 1024 pixels a side. Nothing when it is
// not one of those; for DecodeIconImage also when its pixels do not lie wholly
// inside data.
std::optional<IconImageInfo> InspectIconImage(std::span<const std::uint8_t> data,
                                              std::uint64_t offset);
std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> data, std::uint64_t offset);

// Brings an image of any size to the 32 by 32 canvas the way opening a file
// does: whole pixels when enlarging, area averaging when shrinking;
// transparent pixels become TransparentKey.
void FitIconImageToCanvas(const IconImage& image, Canvas& canvas);

// The largest file the reader takes in (the rest is not read); icon files
// are far smaller.
constexpr std::size_t kMaxIconFileBytes = 16u << 20;

}  // namespace gc

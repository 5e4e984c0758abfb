// Icon and cursor files of several images: the 32 by 32 picture made into
// chosen sizes, and an opened file's other images written again beside the
// edited picture. The scaling itself is canvas/picture_sizes.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/stored_image.h"
#include "core/io/file_writer.h"

namespace gc {

// The sizes a file of several sizes may hold.
inline constexpr std::array<int, 10> kIconSizes{16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
bool IsIconSize(int side);

// Sizes stored in PNG form (with alpha) rather than as bitmaps.
constexpr bool StoredAsPng(int side) { return side >= 128; }

// A cursor's hotspot in cells of the 32 by 32 picture.
struct FileHotspot {
    int x = 0;
    int y = 0;
};

// Every image of an icon or cursor file in directory order, each with its
// 16 directory bytes and the bytes its size and offset fields point at; an
// image whose bytes do not lie inside the file is left out. Empty when bytes
// are not an icon or cursor file.
std::vector<StoredIconImage> ReadStoredImages(std::span<const std::uint8_t> bytes);

// The images of a file other than its 32 by 32 ones (by their directory
// size), in order, and the place among them where one new 32 by 32 image
// goes: where the first 32 by 32 image stood; without one, before the first
// image wider than 32, else at the end.
struct OtherImages {
    std::vector<StoredIconImage> images;
    std::size_t insertAt = 0;
};
OtherImages SplitOtherImages(std::span<const StoredIconImage> all);

// "16, 48, 256" (sizes in order, each once, "16×24" where not square) as
// UTF-8 text.
std::string DistinctSizesText(std::span<const StoredIconImage> images);

// A whole file of images in the order given, of type 1 (icon) or 2
// (cursor): the directory with each entry's size and offset filled in, then
// the images' bytes, those of PNG images first. Empty for no images or more
// than 65535.
std::vector<std::uint8_t> AssembleIconFile(int type, std::span<const StoredIconImage> images);

// The picture made into each of sizes (from kIconSizes, each once; any order,
// written from the smallest to the largest): larger sizes by whole pixels,
// smaller ones by area (alpha by coverage at 32 bits, by the half rule
// otherwise). 128 and 256 are PNG images with alpha; the others bitmaps at
// depth 1, 4, 8, 24 or 32 with their mask, reduced to the standard tables, or
// at 8 bits with method High or Extreme to the palette built from the 32 by
// 32 picture (each pixel then takes its nearest entry). With a hotspot the
// file is a cursor, the hotspot scaled with each image (rounded down). Empty
// for a bad size, a repeated size, no sizes, or another depth.
std::vector<std::uint8_t> BuildSizesFileBytes(const Canvas& canvas, std::span<const int> sizes,
                                              int depth, int method,
                                              const std::optional<FileHotspot>& hotspot);

// The canvas as the one 32 by 32 image at depth (1, 4, 8, 24 or 32), written
// before others[insertAt] (after all of them when insertAt is their count);
// the others are copied byte for byte with their directory fields. The new
// entry's planes and bit count are 1 and the depth, or the hotspot in a
// cursor. Without others the file is exactly the single image's file
// (BuildIconFileBytes, BuildCursorFileBytes). Empty for a bad depth or
// hotspot.
std::vector<std::uint8_t> BuildIconFileKeeping(const Canvas& canvas, int depth, int method,
                                               const std::optional<FileHotspot>& hotspot,
                                               std::span<const StoredIconImage> others,
                                               std::size_t insertAt);

// The same, written safely (see WriteFileSafely); nothing is written for bad
// arguments.
WriteResult SaveSizesFile(const Canvas& canvas, const std::string& path, std::span<const int> sizes,
                          int depth, int method, const std::optional<FileHotspot>& hotspot);
WriteResult SaveIconFileKeeping(const Canvas& canvas, const std::string& path, int depth,
                                int method, const std::optional<FileHotspot>& hotspot,
                                std::span<const StoredIconImage> others, std::size_t insertAt);

}  // namespace gc

// Reading .ico and .cur files into a 32 by 32 Canvas.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "canvas/canvas.h"

namespace gc {

class Editor;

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
    Picture,   // canvas holds the picture (black where the file could not be read)
    Fallback,  // several images, none decodable: show the file's associated icon
};

struct IconReadResult {
    IconReadKind kind = IconReadKind::Nothing;
    Canvas canvas;         // 32 by 32; black unless decoded (also for Fallback)
    bool decoded = false;  // an image was read in full
};

// Decodes a whole file's bytes. Never Nothing. Bytes outside the data are never
// read; a broken file gives a black (partly filled) picture.
IconReadResult DecodeIconFile(std::span<const std::uint8_t> bytes);

// Reads the file at path (Nothing when path is empty or names no regular file)
// and decodes it.
IconReadResult ReadIconFile(const std::string& path);

// The editor side of opening path: Nothing changes for Nothing; otherwise the
// Canvas is replaced, Modified set false and CurrentFileName set to path, and
// for a Picture the path enters the recent files. The window adds the caption
// and, for Fallback, draws the associated icon onto the (black) Canvas.
IconReadKind LoadIconFile(Editor& editor, const std::string& path);

// The largest file the reader takes in; icon files are far smaller.
constexpr std::size_t kMaxIconFileBytes = 64u << 20;

}  // namespace gc

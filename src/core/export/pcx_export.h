// The working image as a run-length encoded PCX picture at 1, 4, 8 or 24 bits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/io/file_writer.h"

namespace gc {

// Run-length encodes lineCount lines of bytesPerLine bytes each, every line by
// itself: a run of 2 to 63 equal bytes is 0xC0 + count then the byte, a lone
// byte below 0xC0 stands for itself and a lone byte from 0xC0 up is 0xC1 then
// the byte. Empty when lines holds fewer than bytesPerLine * lineCount bytes.
std::vector<std::uint8_t> PcxEncodePlane(std::span<const std::uint8_t> lines, int bytesPerLine,
                                         int lineCount);

// The whole file: the 128-byte header, the image rows top to bottom and, at 8
// bits, the 769-byte palette trailer. 1 and 8 bits are one plane of packed
// indices; 4 bits is the usual 16-colour form of four 1-bit planes (index bit
// 0 first) with the table in the header; 24 bits is three planes (red, green,
// blue) of one byte a pixel. Key pixels keep their colour or the index the
// reduction gives it. Empty for another depth or a canvas that is not 32 by 32.
std::vector<std::uint8_t> BuildPcxFileBytes(const Canvas& canvas, int depth);

// Writes the file safely (see WriteFileSafely); a bad depth writes nothing.
WriteResult WritePcxFile(const Canvas& canvas, const std::string& path, int depth);

}  // namespace gc

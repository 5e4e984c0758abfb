// Reading animated cursor files (.ani): the frames they store, the order and
// the rates they play them at, and their title and author. Every size, count
// and index is checked against the data before use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/export/animated_cursor.h"

namespace gc {

// The largest .ani file taken in: far more than 1023 frames of real cursors.
constexpr std::size_t kMaxAniFileBytes = std::size_t{256} << 20;

// One step of the animation: the stored frame it shows and for how long, in
// sixtieths of a second.
struct AniStep {
    std::size_t frame = 0;
    std::uint32_t rate = 0;
};

struct AnimatedCursorFile {
    // The stored frames, each a whole cursor or icon file, byte for byte.
    std::vector<std::vector<std::uint8_t>> frames;
    // In play order: the "seq " chunk's order when there is one, else the
    // stored order; a frame may show in several steps.
    std::vector<AniStep> steps;
    // The INFO list's INAM and IART texts (Latin-1, up to the first zero
    // byte); nullopt when the file has none.
    std::optional<std::string> title;
    std::optional<std::string> author;
};

// Whether bytes begin as an animated cursor file does ("RIFF", a size,
// "ACON"): the file is one, sound or damaged, and no other kind.
bool IsAnimatedCursorFile(std::span<const std::uint8_t> bytes);

// Parses a whole file's bytes into file. Empty on success; otherwise the
// reason the file is refused (file is then unspecified). At most
// kMaxAniFrames frames and steps; every frame must be a cursor or icon file by
// IsIconOrCursorFile and at most kMaxAniFrameBytes.
std::string ParseAnimatedCursor(std::span<const std::uint8_t> bytes, AnimatedCursorFile& file);

// Reads and parses the file at path: only a regular file, at most
// kMaxAniFileBytes (checked before reading), never opened in a way that could
// block. On failure the result names path and says why.
AniResult ReadAnimatedCursor(const std::string& path, AnimatedCursorFile& file);

// Milliseconds for a rate in sixtieths of a second, rounded to the nearest.
constexpr std::uint64_t IntervalForRate(std::uint32_t rate) {
    return (std::uint64_t{rate} * 1000 + 30) / 60;
}

}  // namespace gc

// Animated cursor files (.ani): existing cursor or icon files bound in order
// into one RIFF "ACON" file, with one display rate for all frames or one each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gc {

// Limits on the input: desktop loaders refuse 1024 frames or more.
constexpr std::size_t kMaxAniFrameBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxAniFrames = 1023;

// The texts the file carries in its INFO list (Latin-1); the name is padded
// with blanks to 61 characters.
inline constexpr std::string_view kAniName =
    "Created with Glyphcrafter - www.brackwen.example             ";
inline constexpr std::string_view kAniAuthor = "Brackwen Team";
static_assert(kAniName.size() == 61);

// The display rate, in sixtieths of a second, for an interval in
// milliseconds: round(ms * 60 / 1000), halves to even, at least 1. nullopt
// when the interval is below 1, not finite, or gives a rate past 32 bits.
std::optional<std::uint32_t> DisplayRateForInterval(double milliseconds);

// The same for the interval as typed: the leading decimal number of text.
std::optional<std::uint32_t> DisplayRateForText(std::string_view text);

// Whether bytes start like a cursor or icon file: a 6-byte header of reserved
// 0, type 1 (icon) or 2 (cursor) and at least one image.
bool IsIconOrCursorFile(std::span<const std::uint8_t> bytes);

// The INFO list's texts (Latin-1, without the closing zero): the program's
// constants for a new file, or those of an opened one. A text that is nullopt
// is left out, and the list with it when both are.
struct AniTexts {
    std::optional<std::string> title = std::string(kAniName);
    std::optional<std::string> author = std::string(kAniAuthor);
};

// The whole file for frames (each a cursor or icon file's bytes, copied
// unchanged), frame i shown for rates[i] sixtieths of a second (one rate for
// all when rates holds one): the animation header first, with the first
// frame's rate; a "rate" chunk after it when the rates differ; then the INFO
// list, then the "fram" list, each odd-sized chunk followed by one zero pad
// byte. Empty when there are no frames, more than kMaxAniFrames, rates match
// neither one nor every frame, or the RIFF size does not fit 32 bits.
std::vector<std::uint8_t> BuildAnimatedCursorBytes(
    std::span<const std::vector<std::uint8_t>> frames, std::span<const std::uint32_t> rates,
    const AniTexts& texts = {});
inline std::vector<std::uint8_t> BuildAnimatedCursorBytes(
    std::span<const std::vector<std::uint8_t>> frames, std::uint32_t rate) {
    return BuildAnimatedCursorBytes(frames, std::span<const std::uint32_t>(&rate, 1));
}

struct AniResult {
    bool ok = false;
    // When !ok: the file at fault (a frame, or the output when !frame) and
    // the reason, the system's text or one of ours ("Not a regular file").
    std::string path;
    std::string reason;
    bool frame = false;
    std::string where = {};  // for the output: the path or its folder, as the writer says
    explicit operator bool() const { return ok; }
};

// Reads one frame file whole into bytes: only a regular file, at most
// kMaxAniFrameBytes, and a cursor or icon by IsIconOrCursorFile.
AniResult ReadAniFrame(const std::string& path, std::vector<std::uint8_t>& bytes);

// Reads every frame (each once, all before anything is written), builds the
// file and writes it safely to output. rates as for BuildAnimatedCursorBytes.
// On any failure output is left as it was and the result names the file and
// the reason.
AniResult CreateAnimatedCursor(std::span<const std::string> framePaths,
                               std::span<const std::uint32_t> rates, const std::string& output);
inline AniResult CreateAnimatedCursor(std::span<const std::string> framePaths, std::uint32_t rate,
                                      const std::string& output) {
    return CreateAnimatedCursor(framePaths, std::span<const std::uint32_t>(&rate, 1), output);
}

// One frame to write: its bytes when held in memory (a frame read from an
// animated cursor; not empty), else the cursor or icon file at path, read at
// writing. For a frame held in memory, path is what messages call it.
struct AniFrameSource {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// The same for frames from files and from memory, with texts: every file's
// size is checked before any is read, then each is read as ReadAniFrame does.
AniResult CreateAnimatedCursor(std::span<const AniFrameSource> frames,
                               std::span<const std::uint32_t> rates, const AniTexts& texts,
                               const std::string& output);

// Builds the file from frames already in memory and writes it safely to
// output, as CreateAnimatedCursor does.
AniResult SaveAnimatedCursor(std::span<const std::vector<std::uint8_t>> frames,
                             std::span<const std::uint32_t> rates, const AniTexts& texts,
                             const std::string& output);

}  // namespace gc

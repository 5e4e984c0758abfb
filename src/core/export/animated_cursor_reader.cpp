/*
 * Reads an animated cursor into frames, playing steps and optional texts, refusing a file whose
 * sizes or counts do not agree. ReadAnimatedCursor loads the file within a size limit and passes
 * the bytes to ParseAnimatedCursor, which cuts them into chunks, checks the header's counts, and
 * only then copies frames and resolves steps. SplitChunks serves all three levels: the RIFF body,
 * the frame list and the INFO list. Errors travel as text, an empty string meaning success.
 */
#include "core/export/animated_cursor_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/io/file_kind.h"
#include "core/io/file_reading.h"
#include "core/io/little_endian.h"

namespace gc {

namespace {

using Bytes = std::span<const std::uint8_t>;

// A view, not a copy: data points into the caller's buffer and is valid only as long as that
// buffer. The tag's fifth byte stays zero.
struct Chunk {
    char tag[5] = {};
    Bytes data;
};

bool Is(const Chunk& chunk, const char (&tag)[5]) { return std::memcmp(chunk.tag, tag, 4) == 0; }

// Cuts data into chunks: a tag, a size and that many bytes, padded to an even
// length. A chunk reaching past data is an error; only the last chunk's pad
// byte may be missing.
bool SplitChunks(Bytes data, std::vector<Chunk>& chunks) {
    std::size_t at = 0;
    while (at < data.size()) {
        // Tag and size take 8 bytes, so a shorter remainder cannot be a chunk. Chunks cut before a
        // failure stay in the vector, which the INFO list relies on.
        if (data.size() - at < 8) return false;
        Chunk chunk;
        std::memcpy(chunk.tag, data.data() + at, 4);
        const std::uint32_t size = Get32(data.data() + at + 4);
        at += 8;
        // Compared with what is left rather than by adding to at, so a huge size cannot overflow
        // the sum.
        if (size > data.size() - at) return false;
        chunk.data = data.subspan(at, size);
        chunks.push_back(chunk);
        at += size;
        // A chunk of 5 bytes with data at 8 ends at 13, and the next starts at 14. At the very end
        // there may be no pad to skip.
        if (size % 2 != 0 && at < data.size()) ++at;
    }
    return true;
}

// The list's form type ("INFO", "fram") when chunk is a LIST, else empty.
std::string ListType(const Chunk& chunk) {
    // The length test also guarantees that a chunk with a non-empty list type has the 4 bytes that
    // later subspan(4) calls skip.
    if (!Is(chunk, "LIST") || chunk.data.size() < 4) return {};
    return std::string(reinterpret_cast<const char*>(chunk.data.data()), 4);
}

// Stops at the first zero byte, or takes all of data when there is none.
std::string Text(Bytes data) {
    const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    return std::string(data.begin(), end);
}

std::string Refusal(const std::string& what) { return "Not a usable animated cursor: " + what; }

}  // namespace

bool IsAnimatedCursorFile(Bytes bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "ACON", 4) == 0;
}

// Returns the reason for refusal, or an empty string on success. After a refusal file may hold
// some frames already, so a caller must not use it.
std::string ParseAnimatedCursor(Bytes bytes, AnimatedCursorFile& file) {
    file = {};
    if (!IsAnimatedCursorFile(bytes)) return "Not an animated cursor file";
    const std::uint32_t riffSize = Get32(bytes.data() + 4);
    // The size field counts from byte 8 and includes the 4-byte form type, hence the minimum of 4.
    // A 100-byte file allows at most 92; bytes beyond the declared size are ignored.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        return Refusal("its size reaches past the end of the file");
    }
    std::vector<Chunk> chunks;
    if (!SplitChunks(bytes.subspan(12, riffSize - 4), chunks)) {
        return Refusal("a chunk reaches past the end of the file");
    }

    // The first chunk of each kind counts; later ones are ignored.
    const Chunk* anih = nullptr;
    const Chunk* rate = nullptr;
    const Chunk* seq = nullptr;
    const Chunk* info = nullptr;
    const Chunk* fram = nullptr;
    // The pointers kept here lead into chunks, so that vector must not change while they are in
    // use.
    for (const Chunk& chunk : chunks) {
        if (Is(chunk, "anih") && !anih) anih = &chunk;
        if (Is(chunk, "rate") && !rate) rate = &chunk;
        if (Is(chunk, "seq ") && !seq) seq = &chunk;
        if (ListType(chunk) == "INFO" && !info) info = &chunk;
        if (ListType(chunk) == "fram" && !fram) fram = &chunk;
    }
    if (!anih) return Refusal("it has no animation header");
    // The fields read below, at offsets 4, 8 and 28, all lie within these 36 bytes.
    if (anih->data.size() < 36) return Refusal("its animation header is short");
    const std::uint32_t frameCount = Get32(anih->data.data() + 4);
    const std::uint32_t declaredSteps = Get32(anih->data.data() + 8);
    const std::uint32_t headerRate = Get32(anih->data.data() + 28);
    if (frameCount == 0) return Refusal("it declares no frames");
    if (frameCount > kMaxAniFrames) {
        return Refusal("it declares " + std::to_string(frameCount) +
                       " frames; at most 1023 are read");
    }
    // Without a sequence every frame plays once, in order.
    const std::uint32_t steps = seq ? declaredSteps : frameCount;
    // Without a sequence steps equals the frame count checked above, so these two limits matter
    // only when there is one.
    if (steps == 0) return Refusal("it declares no steps");
    if (steps > kMaxAniFrames) {
        return Refusal("it declares " + std::to_string(steps) + " steps; at most 1023 are read");
    }
    // Entries are 4 bytes each and partial ones do not count: 11 bytes give 2 entries, too few for
    // 3 steps. Surplus entries are ignored.
    if (seq && seq->data.size() / 4 < steps) {
        return Refusal("its sequence is shorter than its " + std::to_string(steps) + " steps");
    }
    // Rates belong to steps, not frames, so a frame shown twice can have two different rates.
    if (rate && rate->data.size() / 4 < steps) {
        return Refusal("its rates are fewer than its " + std::to_string(steps) + " steps");
    }

    if (!fram) return Refusal("it has no frames");
    std::vector<Chunk> frameChunks;
    if (!SplitChunks(fram->data.subspan(4), frameChunks)) {
        return Refusal("a frame reaches past the end of its list");
    }
    // Chunks with other tags are passed over without counting as frames, and icons beyond the
    // declared count are ignored unchecked.
    for (const Chunk& chunk : frameChunks) {
        if (file.frames.size() == frameCount) break;
        if (!Is(chunk, "icon")) continue;
        const std::size_t number = file.frames.size() + 1;
        if (chunk.data.size() > kMaxAniFrameBytes) {
            return Refusal("frame " + std::to_string(number) + " is larger than 16 MiB");
        }
        if (!IsIconOrCursorFile(chunk.data)) {
            return Refusal("frame " + std::to_string(number) + " is not a cursor or icon");
        }
        // Copies the bytes, so the result does not depend on the input buffer.
        file.frames.emplace_back(chunk.data.begin(), chunk.data.end());
    }
    if (file.frames.size() < frameCount) {
        return Refusal("it declares " + std::to_string(frameCount) + " frames but holds " +
                       std::to_string(file.frames.size()));
    }

    file.steps.resize(steps);
    for (std::uint32_t i = 0; i < steps; ++i) {
        AniStep& step = file.steps[i];
        step.frame = seq ? Get32(seq->data.data() + 4 * i) : i;
        // Keeps every step's frame a valid index into file.frames. Indexes count from 0 but
        // messages from 1: index 3 in a file of 3 frames is reported as frame 4 of 3.
        if (step.frame >= frameCount) {
            return Refusal("step " + std::to_string(i + 1) + " shows frame " +
                           std::to_string(step.frame + 1) + " of " + std::to_string(frameCount));
        }
        step.rate = rate ? Get32(rate->data.data() + 4 * i) : headerRate;
    }

    if (info) {
        std::vector<Chunk> texts;
        // A damaged INFO list loses only the texts it holds.
        SplitChunks(info->data.subspan(4), texts);
        for (const Chunk& text : texts) {
            if (Is(text, "INAM") && !file.title) file.title = Text(text.data);
            if (Is(text, "IART") && !file.author) file.author = Text(text.data);
        }
    }
    return {};
}

AniResult ReadAnimatedCursor(const std::string& path, AnimatedCursorFile& file) {
    file = {};
    // The false flag marks the fault as lying with the file at path as a whole, not with a single
    // frame file.
    auto failure = [&path](std::string reason) { return AniResult{false, path, reason, false}; };
    // Non-blocking, so that a FIFO or a device cannot hold up the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return failure(std::strerror(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        close(fd);
        return failure(std::strerror(error));
    }
    if (const char* refusal = NotARegularFile(st.st_mode)) {
        close(fd);
        return failure(refusal);
    }
    // Refuses by the reported size before anything is read into memory.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxAniFileBytes) {
        close(fd);
        return failure("Larger than 256 MiB");
    }
    // Read to the end, at most one byte past the limit, so that a file that
    // grew since fstat is refused too.
    std::vector<std::uint8_t> bytes;
    const int error =
        ReadUpTo(fd, static_cast<std::size_t>(st.st_size) + 1, kMaxAniFileBytes + 1, bytes);
    close(fd);
    if (error != 0) return failure(std::strerror(error));
    if (bytes.size() > kMaxAniFileBytes) return failure("Larger than 256 MiB");
    if (std::string reason = ParseAnimatedCursor(bytes, file); !reason.empty()) {
        // Drops whatever was parsed before the refusal, so that a failed read leaves file empty.
        file = {};
        return failure(reason);
    }
    return {true, {}, {}, false};
}

}  // namespace gc

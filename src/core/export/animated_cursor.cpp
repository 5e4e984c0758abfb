#include "core/export/animated_cursor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/canvas/typed_number.h"
#include "core/io/file_reading.h"
#include "core/io/file_writer.h"
#include "core/io/little_endian.h"

namespace gc {

namespace {

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

void Put32At(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + 4);
    Put32(out.data() + at, value);
}

// A chunk: tag, data size, the data and, when the size is odd, a zero pad.
void PutChunk(std::vector<std::uint8_t>& out, const char (&tag)[5],
              std::span<const std::uint8_t> data) {
    PutTag(out, tag);
    Put32At(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) out.push_back(0);
}

// A text chunk: the Latin-1 text and a closing zero byte.
void PutText(std::vector<std::uint8_t>& out, const char (&tag)[5], std::string_view text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    PutChunk(out, tag, data);
}

constexpr std::uint64_t Padded(std::uint64_t size) { return size + size % 2; }

// The INFO list's size field: its form type and the text chunks.
std::uint64_t InfoListSize(const AniTexts& texts) {
    std::uint64_t size = 4;
    for (const auto& text : {texts.title, texts.author}) {
        if (text) size += 8 + Padded(text->size() + 1);
    }
    return size;
}

bool HasInfoList(const AniTexts& texts) { return texts.title || texts.author; }

// The RIFF size field for frame chunks of frameBytes in all (tags, sizes,
// data and pads): the form type, the animation header, the rate chunk when
// there is one, the INFO list and the "fram" list around the frames.
std::uint64_t RiffSize(std::uint64_t frameBytes, std::uint64_t rateBytes, const AniTexts& texts) {
    return 4 + (8 + 36) + (rateBytes > 0 ? 8 + rateBytes : 0) +
           (HasInfoList(texts) ? 8 + InfoListSize(texts) : 0) + (8 + 4 + frameBytes);
}

// Whether rates give every frame the same interval; then the file holds no
// rate chunk.
bool OneRate(std::span<const std::uint32_t> rates) {
    return std::all_of(rates.begin(), rates.end(), [&](std::uint32_t r) { return r == rates[0]; });
}

AniResult FrameFailure(const std::string& path, const std::string& reason) {
    return {false, path, reason, true};
}

}  // namespace

std::optional<std::uint32_t> DisplayRateForInterval(double milliseconds) {
    if (!std::isfinite(milliseconds) || milliseconds < 1) return std::nullopt;
    const double rate = RoundHalfEven(milliseconds * 60.0 / 1000.0);
    if (rate > 4294967295.0) return std::nullopt;
    return rate < 1 ? 1u : static_cast<std::uint32_t>(rate);
}

std::optional<std::uint32_t> DisplayRateForText(std::string_view text) {
    return DisplayRateForInterval(ReadLeadingNumber(text));
}

bool IsIconOrCursorFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6) return false;
    const std::uint32_t type = Get16(bytes.data() + 2);
    return Get16(bytes.data()) == 0 && (type == 1 || type == 2) && Get16(bytes.data() + 4) >= 1;
}

std::vector<std::uint8_t> BuildAnimatedCursorBytes(
    std::span<const std::vector<std::uint8_t>> frames, std::span<const std::uint32_t> rates,
    const AniTexts& texts) {
    if (frames.empty() || frames.size() > kMaxAniFrames) return {};
    if (rates.size() != 1 && rates.size() != frames.size()) return {};
    std::uint64_t frameBytes = 0;
    for (const auto& frame : frames) frameBytes += 8 + Padded(frame.size());
    const bool rateChunk = !OneRate(rates);
    const std::uint64_t riff = RiffSize(frameBytes, rateChunk ? 4 * rates.size() : 0, texts);
    if (riff > 0xFFFFFFFFu) return {};

    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(riff + 8));
    PutTag(out, "RIFF");
    Put32At(out, static_cast<std::uint32_t>(riff));
    PutTag(out, "ACON");

    // The animation header comes first: some loaders refuse a file whose
    // first chunk is anything else.
    const auto count = static_cast<std::uint32_t>(frames.size());
    const std::uint32_t anih[9] = {36, count, count, 0, 0, 0, 0, rates[0], 1};
    std::uint8_t header[36];
    for (int i = 0; i < 9; ++i) Put32(header + 4 * i, anih[i]);
    PutChunk(out, "anih", header);

    if (rateChunk) {
        std::vector<std::uint8_t> data(4 * rates.size());
        for (std::size_t i = 0; i < rates.size(); ++i) Put32(data.data() + 4 * i, rates[i]);
        PutChunk(out, "rate", data);
    }

    if (HasInfoList(texts)) {
        PutTag(out, "LIST");
        Put32At(out, static_cast<std::uint32_t>(InfoListSize(texts)));
        PutTag(out, "INFO");
        if (texts.title) PutText(out, "INAM", *texts.title);
        if (texts.author) PutText(out, "IART", *texts.author);
    }

    PutTag(out, "LIST");
    Put32At(out, static_cast<std::uint32_t>(4 + frameBytes));
    PutTag(out, "fram");
    for (const auto& frame : frames) PutChunk(out, "icon", frame);
    return out;
}

AniResult ReadAniFrame(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Non-blocking, so that a FIFO or a device cannot hold up the open.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return FrameFailure(path, std::strerror(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return FrameFailure(path, "Not a regular file");
    }
    // Read to the end, but never more than one byte past the limit, so that a
    // file that grows after fstat is caught too. The buffer starts at the
    // size fstat gives and grows only for such a file.
    const int error =
        ReadUpTo(fd, static_cast<std::size_t>(st.st_size) + 1, kMaxAniFrameBytes + 1, bytes);
    close(fd);
    if (error != 0) return FrameFailure(path, std::strerror(error));
    if (bytes.size() > kMaxAniFrameBytes) return FrameFailure(path, "Larger than 16 MiB");
    if (!IsIconOrCursorFile(bytes)) return FrameFailure(path, "Not a cursor or icon file");
    bytes.shrink_to_fit();
    return {true, {}, {}, true};
}

AniResult CreateAnimatedCursor(std::span<const std::string> framePaths,
                               std::span<const std::uint32_t> rates, const std::string& output) {
    std::vector<AniFrameSource> sources(framePaths.size());
    for (std::size_t i = 0; i < framePaths.size(); ++i) sources[i].path = framePaths[i];
    return CreateAnimatedCursor(sources, rates, AniTexts{}, output);
}

AniResult CreateAnimatedCursor(std::span<const AniFrameSource> sources,
                               std::span<const std::uint32_t> rates, const AniTexts& texts,
                               const std::string& output) {
    if (sources.empty()) return {false, output, "No frames given", false};
    if (sources.size() > kMaxAniFrames) {
        return FrameFailure(sources[kMaxAniFrames].path,
                            "An animated cursor holds at most 1023 frames");
    }
    const std::uint64_t rateBytes = 4 * sources.size();
    // The sizes first, from fstat: frames too large, alone or together, are
    // refused before any of them is read into memory. (A file that cannot be
    // opened, or is no regular file, is named by the read below.)
    std::uint64_t claimed = 0;
    for (const AniFrameSource& source : sources) {
        std::uint64_t size = source.bytes.size();
        if (!source.bytes.empty()) {
            claimed += 8 + Padded(size);
        } else {
            const int fd = open(source.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd < 0) continue;
            struct stat st {};
            const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
            close(fd);
            if (!regular) continue;
            size = static_cast<std::uint64_t>(st.st_size);
            if (size > kMaxAniFrameBytes) return FrameFailure(source.path, "Larger than 16 MiB");
            claimed += 8 + Padded(size);
        }
        if (RiffSize(claimed, rateBytes, texts) > 0xFFFFFFFFu) {
            return FrameFailure(source.path,
                                "The frames together are too large for one animated cursor");
        }
    }
    std::vector<std::vector<std::uint8_t>> frames(sources.size());
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i].bytes.empty()) {
            frames[i] = sources[i].bytes;
        } else if (AniResult read = ReadAniFrame(sources[i].path, frames[i]); !read) {
            return read;
        }
        total += 8 + Padded(frames[i].size());
        if (RiffSize(total, rateBytes, texts) > 0xFFFFFFFFu) {
            return FrameFailure(sources[i].path,
                                "The frames together are too large for one animated cursor");
        }
    }
    return SaveAnimatedCursor(frames, rates, texts, output);
}

AniResult SaveAnimatedCursor(std::span<const std::vector<std::uint8_t>> frames,
                             std::span<const std::uint32_t> rates, const AniTexts& texts,
                             const std::string& output) {
    if (frames.size() > kMaxAniFrames) {
        return {false, output, "An animated cursor holds at most 1023 frames", false};
    }
    const auto bytes = BuildAnimatedCursorBytes(frames, rates, texts);
    if (bytes.empty() && !frames.empty() && (rates.size() == 1 || rates.size() == frames.size())) {
        return {false, output, "The frames together are too large for one animated cursor", false};
    }
    if (bytes.empty()) return {false, output, "The animated cursor could not be made", false};
    const WriteResult written = WriteFileSafely(output, bytes);
    if (!written) return {false, output, written.reason, false, written.where};
    return {true, {}, {}, false};
}

}  // namespace gc

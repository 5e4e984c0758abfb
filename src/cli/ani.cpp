// ani: binds cursor or icon files, in the order given, into an animated cursor,
// or lists the frames of one.
#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/reasons.h"
#include "core/export/animated_cursor.h"
#include "core/export/animated_cursor_reader.h"
#include "core/iconfile/icon_reader.h"
#include "core/io/little_endian.h"

namespace gc::cli {

namespace {

// A plain decimal number: digits with an optional fraction, nothing else.
bool IsDecimal(const std::string& text) {
    std::size_t digits = 0;
    std::size_t dots = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++dots;
        } else {
            return false;
        }
    }
    return digits > 0 && dots <= 1;
}

// The rates of a comma-separated list of intervals; nullopt when one of them
// is no plain decimal number of at least 1 ms that fits the rate field.
std::optional<std::vector<std::uint32_t>> RatesOf(const std::string& text) {
    std::vector<std::uint32_t> rates;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        const std::string one =
            text.substr(from, comma == std::string::npos ? comma : comma - from);
        const auto rate = IsDecimal(one) ? DisplayRateForText(one) : std::nullopt;
        if (!rate) return std::nullopt;
        rates.push_back(*rate);
        if (comma == std::string::npos) return rates;
        from = comma + 1;
    }
}

// One line per step: index, size, depth, hotspot and interval, of the image
// the editor opens of that step's frame.
int List(const std::string& path) {
    AnimatedCursorFile file;
    if (const AniResult read = ReadAnimatedCursor(path, file); !read) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", path.c_str(),
                     read.reason.c_str());
        return 1;
    }
    for (std::size_t i = 0; i < file.steps.size(); ++i) {
        const AniStep& step = file.steps[i];
        const std::vector<std::uint8_t>& frame = file.frames[step.frame];
        const auto interval = static_cast<unsigned long long>(IntervalForRate(step.rate));
        const IconReadResult read = DecodeIconFile(frame);
        std::optional<IconImageInfo> info;
        const std::uint8_t* entry = nullptr;
        if (read.decoded && read.image >= 0) {
            entry = frame.data() + 6 + 16 * static_cast<std::size_t>(read.image);
            info = InspectIconImage(frame, Get32(entry + 12));
        }
        if (!info) {
            std::printf("%zu\t-\t-\t-\t%llu\n", i, interval);
            continue;
        }
        // A cursor's hotspot is in the planes and depth fields of its entry.
        const bool cursor = Get16(frame.data() + 2) == 2;
        std::printf("%zu\t%dx%d\t%d\t%u,%u\t%llu\n", i, info->width, info->height, info->depth,
                    cursor ? Get16(entry + 4) : 0u, cursor ? Get16(entry + 6) : 0u, interval);
    }
    return 0;
}

}  // namespace

int RunAni(const Args& args) {
    ParsedArgs parsed;
    if (const auto error = ParseArgs("ani", args, {"--interval", "--list"}, parsed)) {
        return UsageError(*error);
    }
    if (const std::string* list = parsed.Option("--list")) {
        if (!parsed.operands.empty() || parsed.Option("--interval")) {
            return UsageError("ani --list takes one animated cursor and nothing else");
        }
        return List(*list);
    }
    const std::string* given = parsed.Option("--interval");
    const std::string interval = given ? *given : "10";
    const auto rates = RatesOf(interval);
    if (!rates) {
        return UsageError("bad --interval '" + interval +
                          "': give the milliseconds between frames, at least 1, one for all "
                          "or one per frame separated by commas");
    }
    if (parsed.operands.size() < 2) {
        return UsageError("ani needs an output file and at least one frame");
    }
    const std::string& out = parsed.operands[0];
    // The output comes first; a forgotten output name would otherwise write
    // the animation over the first frame.
    if (LowerExtension(out) != ".ani") {
        return UsageError("the output must end in .ani: '" + out + "'");
    }
    const std::vector<std::string> frames(parsed.operands.begin() + 1, parsed.operands.end());
    if (rates->size() != 1 && rates->size() != frames.size()) {
        return UsageError("--interval gives " + std::to_string(rates->size()) + " intervals for " +
                          std::to_string(frames.size()) + " frames: give one, or one per frame");
    }
    WarnUnfinishedSave(out);
    const AniResult result = CreateAnimatedCursor(frames, *rates, out);
    if (result) return 0;
    if (!result.frame) return WriteFailed(out, {false, result.reason, result.where});
    std::fprintf(stderr, "glyphcrafter-cli: cannot use frame '%s': %s\n", result.path.c_str(),
                 result.reason.c_str());
    return 1;
}

}  // namespace gc::cli

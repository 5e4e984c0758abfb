// ani: binds cursor or icon files, in the order given, into an animated cursor.
#include <cstdio>

#include "commands.h"
#include "core/export/animated_cursor.h"
#include "options.h"
#include "reasons.h"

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

}  // namespace

int RunAni(const Args& args) {
    ParsedArgs parsed;
    if (const auto error = ParseArgs("ani", args, {"--interval"}, parsed)) {
        return UsageError(*error);
    }
    const std::string* given = parsed.Option("--interval");
    const std::string interval = given ? *given : "10";
    const auto rate = IsDecimal(interval) ? DisplayRateForText(interval) : std::nullopt;
    if (!rate) {
        return UsageError("bad --interval '" + interval +
                          "': give the milliseconds between frames, at least 1");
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
    const AniResult result = CreateAnimatedCursor(frames, *rate, out);
    if (result) return 0;
    if (!result.frame) return WriteFailed(out, {false, result.reason, result.where});
    std::fprintf(stderr, "glyphcrafter-cli: cannot use frame '%s': %s\n", result.path.c_str(),
                 result.reason.c_str());
    return 1;
}

}  // namespace gc::cli

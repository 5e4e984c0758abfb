// ani: binds cursor or icon files, in the order given, into an animated cursor.
#include <cstdio>

#include "canvas/typed_number.h"
#include "commands.h"
#include "export/animated_cursor.h"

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
    std::vector<std::string> files;
    std::string interval = "10";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--interval") {
            if (i + 1 >= args.size()) return UsageError("--interval needs a value in milliseconds");
            interval = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("ani: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    const auto rate = IsDecimal(interval) ? DisplayRateForText(interval) : std::nullopt;
    if (!rate) {
        return UsageError("bad --interval '" + interval +
                          "': give the milliseconds between frames, at least 1");
    }
    if (files.size() < 2) return UsageError("ani needs an output file and at least one frame");
    const std::string& out = files[0];
    const std::vector<std::string> frames(files.begin() + 1, files.end());
    const AniResult result = CreateAnimatedCursor(frames, *rate, out);
    if (!result) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot %s '%s': %s\n",
                     result.frame ? "use frame" : "write", result.path.c_str(),
                     result.reason.c_str());
        return 1;
    }
    return 0;
}

}  // namespace gc::cli

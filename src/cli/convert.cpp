// convert: reads an icon or cursor file and writes it as an icon or a cursor.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "commands.h"
#include "iconfile/icon_reader.h"
#include "iconfile/icon_writer.h"
#include "options.h"
#include "reasons.h"

namespace gc::cli {

namespace {

// A whole decimal number from 0 to max, nothing else.
std::optional<int> ParseNumber(const std::string& text, int max) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

std::string LowerExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

}  // namespace

int RunConvert(const Args& args) {
    ParsedArgs parsed;
    if (const auto error =
            ParseArgs("convert", args, {"--depth", "--palette", "--hotspot"}, parsed))
        return UsageError(*error);
    if (parsed.operands.size() < 2) return UsageError("convert needs an input and an output file");
    if (parsed.operands.size() > 2)
        return UsageError("convert: unexpected argument '" + parsed.operands[2] + "'");

    const std::string* depthText = parsed.Option("--depth");
    if (!depthText) return UsageError("convert needs --depth 1, 4, 8 or 24");
    const auto depth = ParseNumber(*depthText, 24);
    if (!depth || (*depth != 1 && *depth != 4 && *depth != 8 && *depth != 24))
        return UsageError("bad --depth '" + *depthText + "': use 1, 4, 8 or 24");

    int method = PaletteNone;
    if (const std::string* v = parsed.Option("--palette")) {
        if (*depth != 8) return UsageError("--palette applies at --depth 8 only");
        if (*v == "none") {
            method = PaletteNone;
        } else if (*v == "high") {
            method = PaletteHigh;
        } else if (*v == "extreme") {
            method = PaletteExtreme;
        } else {
            return UsageError("bad --palette '" + *v + "': use none, high or extreme");
        }
    }

    std::optional<std::pair<int, int>> hotspot;
    if (const std::string* v = parsed.Option("--hotspot")) {
        const auto comma = v->find(',');
        const auto x =
            comma == std::string::npos ? std::nullopt : ParseNumber(v->substr(0, comma), 31);
        const auto y =
            comma == std::string::npos ? std::nullopt : ParseNumber(v->substr(comma + 1), 31);
        if (!x || !y)
            return UsageError("bad --hotspot '" + *v + "': use X,Y with each from 0 to 31");
        hotspot = {*x, *y};
    }

    const std::string& in = parsed.operands[0];
    const std::string& out = parsed.operands[1];
    const std::string ext = LowerExtension(out);
    if (ext != ".ico" && ext != ".cur") {
        return UsageError("the output must end in .ico or .cur: '" + out + "'");
    }
    const bool cursor = ext == ".cur";
    if (cursor && !hotspot) return UsageError("a cursor needs --hotspot X,Y");
    if (!cursor && hotspot) return UsageError("--hotspot applies to cursor (.cur) output only");

    const IconReadResult read = ReadIconFile(in);
    if (const int status = CheckRead(in, read)) return status;
    const WriteResult written =
        cursor ? SaveCursorFile(read.canvas, out, *depth, method, hotspot->first, hotspot->second)
               : SaveIconFile(read.canvas, out, *depth, method);
    if (!written) return WriteFailed(out, written);
    return 0;
}

}  // namespace gc::cli

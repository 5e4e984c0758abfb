// convert: reads an icon or cursor file and writes it as an icon or a cursor.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "commands.h"
#include "iconfile/icon_reader.h"
#include "iconfile/icon_writer.h"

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
    std::vector<std::string> files;
    std::optional<int> depth;
    int method = PaletteNone;
    std::optional<std::pair<int, int>> hotspot;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--depth") {
            const auto v = value();
            if (!v) return UsageError("--depth needs a value: 1, 4, 8 or 24");
            const auto n = ParseNumber(*v, 24);
            if (!n || (*n != 1 && *n != 4 && *n != 8 && *n != 24)) {
                return UsageError("bad --depth '" + *v + "': use 1, 4, 8 or 24");
            }
            depth = *n;
        } else if (a == "--palette") {
            const auto v = value();
            if (!v) return UsageError("--palette needs a value: none, high or extreme");
            if (*v == "none") {
                method = PaletteNone;
            } else if (*v == "high") {
                method = PaletteHigh;
            } else if (*v == "extreme") {
                method = PaletteExtreme;
            } else {
                return UsageError("bad --palette '" + *v + "': use none, high or extreme");
            }
        } else if (a == "--hotspot") {
            const auto v = value();
            if (!v) return UsageError("--hotspot needs a value X,Y");
            const auto comma = v->find(',');
            const auto x =
                comma == std::string::npos ? std::nullopt : ParseNumber(v->substr(0, comma), 31);
            const auto y =
                comma == std::string::npos ? std::nullopt : ParseNumber(v->substr(comma + 1), 31);
            if (!x || !y) {
                return UsageError("bad --hotspot '" + *v + "': use X,Y with each from 0 to 31");
            }
            hotspot = {*x, *y};
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return UsageError("convert: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return UsageError("convert needs an input and an output file");
    if (!depth) return UsageError("convert needs --depth 1, 4, 8 or 24");
    const std::string& in = files[0];
    const std::string& out = files[1];
    const std::string ext = LowerExtension(out);
    if (ext != ".ico" && ext != ".cur") {
        return UsageError("the output must end in .ico or .cur: '" + out + "'");
    }
    const bool cursor = ext == ".cur";
    if (cursor && !hotspot) return UsageError("a cursor needs --hotspot X,Y");
    if (!cursor && hotspot) return UsageError("--hotspot applies to cursor (.cur) output only");

    const IconReadResult read = ReadIconFile(in);
    if (read.kind == IconReadKind::Nothing) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': no such file\n", in.c_str());
        return 1;
    }
    if (!read.decoded) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': not a readable icon or cursor\n",
                     in.c_str());
        return 1;
    }
    const WriteResult written =
        cursor ? SaveCursorFile(read.canvas, out, *depth, method, hotspot->first, hotspot->second)
               : SaveIconFile(read.canvas, out, *depth, method);
    if (!written) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot write '%s': %s\n", out.c_str(),
                     written.reason.c_str());
        return 1;
    }
    return 0;
}

}  // namespace gc::cli

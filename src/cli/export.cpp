// export: reads an icon or cursor file and writes its picture as a Windows
// bitmap or a PCX picture.
#include <cstdio>
#include <optional>

#include "commands.h"
#include "export/bitmap_export.h"
#include "export/pcx_export.h"
#include "iconfile/icon_reader.h"

namespace gc::cli {

namespace {

std::optional<int> ParseDepth(const std::string& text) {
    for (int depth : {1, 4, 8, 24}) {
        if (text == std::to_string(depth)) return depth;
    }
    return std::nullopt;
}

// The extension of path's file name in lower case, with its dot.
std::string Extension(const std::string& path) {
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

int RunExport(const Args& args) {
    std::vector<std::string> files;
    std::optional<int> depth;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--depth") {
            if (i + 1 >= args.size()) return UsageError("--depth needs a value: 1, 4, 8 or 24");
            depth = ParseDepth(args[++i]);
            if (!depth) return UsageError("bad --depth '" + args[i] + "': use 1, 4, 8 or 24");
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("export: unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return UsageError("export needs an input and an output file");
    if (!depth) return UsageError("export needs --depth 1, 4, 8 or 24");
    const std::string& in = files[0];
    const std::string& out = files[1];
    const std::string ext = Extension(out);
    if (ext != ".bmp" && ext != ".pcx") {
        return UsageError("the output must end in .bmp or .pcx: '" + out + "'");
    }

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
    const WriteResult written = ext == ".bmp" ? WriteBitmapFile(read.canvas, out, *depth)
                                              : WritePcxFile(read.canvas, out, *depth);
    if (!written) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot write '%s': %s\n", out.c_str(),
                     written.reason.c_str());
        return 1;
    }
    return 0;
}

}  // namespace gc::cli

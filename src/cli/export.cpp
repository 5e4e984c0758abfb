// export: reads an icon or cursor file and writes its picture as a Windows
// bitmap or a PCX picture.
#include <optional>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/reasons.h"
#include "core/export/bitmap_export.h"
#include "core/export/pcx_export.h"
#include "core/iconfile/icon_reader.h"
#include "core/xcursor/xcursor_build.h"

namespace gc::cli {

namespace {

// Compares the text with the exact decimal spelling of each depth, so "8" gives 8 while "08", "+8"
// and "32" all give nullopt.
std::optional<int> ParseDepth(const std::string& text) {
    for (int depth : {1, 4, 8, 24}) {
        if (text == std::to_string(depth)) return depth;
    }
    return std::nullopt;
}

}  // namespace

// Checks all arguments before it touches a file, so a usage error (status 2) leaves the output as
// it was.
int RunExport(const Args& args) {
    ParsedArgs parsed;
    if (const auto error = ParseArgs("export", args, {"--depth"}, parsed))
        return UsageError(*error);
    if (parsed.operands.size() < 2) return UsageError("export needs an input and an output file");
    if (parsed.operands.size() > 2)
        return UsageError("export: unexpected argument '" + parsed.operands[2] + "'");
    const std::string* depthText = parsed.Option("--depth");
    if (!depthText) return UsageError("export needs --depth 1, 4, 8 or 24");
    const auto depth = ParseDepth(*depthText);
    if (!depth) return UsageError("bad --depth '" + *depthText + "': use 1, 4, 8 or 24");
    const std::string& in = parsed.operands[0];
    const std::string& out = parsed.operands[1];
    // Only this copy is lowered: "Pic.BMP" passes the test, and the file is still written under
    // the name as typed.
    const std::string ext = LowerExtension(out);
    if (ext != ".bmp" && ext != ".pcx") {
        return UsageError("the output must end in .bmp or .pcx: '" + out + "'");
    }

    const IconReadResult read = ReadIconOrXcursorFile(in);
    // Status 0 means the read gave a picture, so the canvas is used below only in that case.
    if (const int status = CheckRead(in, read)) return status;
    // Has to come before the write, because a successful save removes the copy this warning names.
    WarnUnfinishedSave(out);
    const WriteResult written = ext == ".bmp" ? WriteBitmapFile(read.canvas, out, *depth)
                                              : WritePcxFile(read.canvas, out, *depth);
    if (!written) return WriteFailed(out, written);
    return 0;
}

}  // namespace gc::cli

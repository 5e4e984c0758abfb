// xcursor and xcursor-theme: X cursor files made from Windows cursors, icons
// and animated cursors, and cursor themes made from Windows cursor schemes.
#include <cstdio>
#include <optional>
#include <set>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/reasons.h"
#include "core/io/file_writer.h"
#include "core/xcursor/cursor_theme.h"
#include "core/xcursor/xcursor_build.h"

namespace gc::cli {

namespace {

// A whole decimal number from min to max, nothing else.
std::optional<int> WholeNumber(const std::string& text, int min, int max) {
    // Six characters at most keep value at 999999 or less, so the sum below cannot overflow an
    // int. Leading zeros are fine within that length: "048" goes 0, 4, 48, while "0000048" is
    // refused for its seven characters. A sign or a space fails the digit test.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

// The largest input file read.
constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

}  // namespace

// Checks every option before it opens the input, and reads and builds everything before it hands
// the output path on, so a bad argument or an unreadable input leaves an existing output as it
// was. Bad arguments end in UsageError; a failed read or conversion prints its reason on stderr
// and returns 1.
int RunXcursor(const Args& args) {
    ParsedArgs parsed;
    if (const auto error = ParseArgs("xcursor", args, {"--sizes", "--hotspot"}, parsed))
        return UsageError(*error);
    if (parsed.operands.size() < 2) return UsageError("xcursor needs an input and an output file");
    if (parsed.operands.size() > 2)
        return UsageError("xcursor: unexpected argument '" + parsed.operands[2] + "'");
    XcursorOptions options;
    if (const std::string* v = parsed.Option("--sizes")) {
        std::set<int> seen;
        std::size_t from = 0;
        while (true) {
            // On the last item comma is npos, and substr then takes the rest of the text. For
            // "24,48" the first turn finds comma 2 and takes "24", the second starts at 3 and
            // takes "48". An empty item, as in "24,,48" or after a trailing comma, reaches
            // WholeNumber and is refused there.
            const auto comma = v->find(',', from);
            const std::string item =
                v->substr(from, comma == std::string::npos ? comma : comma - from);
            const auto size = WholeNumber(item, 1, kMaxXcursorSide);
            if (!size)
                return UsageError("bad --sizes '" + *v + "': '" + item +
                                  "' is not a size from 1 to 1024");
            // The set compares values, not text, so "32,032" counts as a repeat. It serves for
            // this check alone: options.sizes keeps the order in which the sizes were typed.
            if (!seen.insert(*size).second)
                return UsageError("bad --sizes '" + *v + "': " + item + " given twice");
            options.sizes.push_back(*size);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    if (const std::string* v = parsed.Option("--hotspot")) {
        // The text is split at its first comma. With "3,4,5" the second part is "4,5", which
        // WholeNumber refuses at its comma, so exactly two numbers pass. Without a comma both
        // halves are nullopt and the one test below reports it.
        const auto comma = v->find(',');
        const auto x =
            comma == std::string::npos ? std::nullopt : WholeNumber(v->substr(0, comma), 0, 1023);
        const auto y =
            comma == std::string::npos ? std::nullopt : WholeNumber(v->substr(comma + 1), 0, 1023);
        if (!x || !y) return UsageError("bad --hotspot '" + *v + "': use X,Y in pixels");
        options.hotspot = std::pair{*x, *y};
    }
    const std::string& in = parsed.operands[0];
    const std::string& out = parsed.operands[1];
    std::vector<std::uint8_t> bytes;
    if (const std::string reason = ReadRegularFile(in, kMaxInputBytes, bytes); !reason.empty()) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", in.c_str(),
                     reason.c_str());
        return 1;
    }
    const SourceRead source = ReadCursorSource(bytes);
    if (!source.ok) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", in.c_str(),
                     source.reason.c_str());
        return 1;
    }
    const XcursorBuild build = BuildXcursorImages(source.frames, options);
    if (!build.ok) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot convert '%s': %s\n", in.c_str(),
                     build.reason.c_str());
        return 1;
    }
    WarnUnfinishedSave(out);
    const WriteResult written = WriteFileSafely(out, EncodeXcursorFile(build.images));
    if (!written) return WriteFailed(out, written);
    return 0;
}

// Works in two passes, because a repeated --map needs its own handling: the loop takes each --map
// out and checks it, and what remains goes to ParseArgs in its old order. On success only the
// theme folder is printed on stdout, so a script can capture it; notes, warnings and errors go to
// stderr.
int RunXcursorTheme(const Args& all) {
    // --map may be given once for each role; the other options once.
    ThemeRequest request;
    Args args;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& a = all[i];
        // The "--" itself is copied along with all that follows, so ParseArgs still sees it, and a
        // "--map" after it is not taken as an option here.
        if (a == "--") {
            args.insert(args.end(), all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
            break;
        }
        std::string value;
        if (a == "--map") {
            if (i + 1 == all.size()) return UsageError("xcursor-theme: --map needs a value");
            // Stepping i past the value keeps the loop from reading it again as an argument.
            value = all[++i];
        } else if (a.rfind("--map=", 0) == 0) {
            value = a.substr(6);
        } else {
            args.push_back(a);
            continue;
        }
        const auto eq = value.find('=');
        const auto role =
            eq == std::string::npos ? std::nullopt : SchemeRoleIndex(value.substr(0, eq));
        // The order of the tests matters: without '=' the role is nullopt, so eq + 1 is never
        // worked out from npos. "Arrow=" has eq 5 and size 6 and is refused for its empty file.
        // The first '=' splits the value, so a file name may hold further ones.
        if (!role || eq + 1 == value.size())
            return UsageError("bad --map '" + value +
                              "': use ROLE=FILE, ROLE one of Arrow, "
                              "Help, AppStarting, Wait, Crosshair, IBeam, NWPen, No, SizeNS, "
                              "SizeWE, SizeNWSE, SizeNESW, SizeAll, UpArrow, Hand");
        // A role can be known to the scheme and still have no X cursor name; a file mapped to it
        // is refused here instead of being passed on.
        if (XcursorNamesOfRole(*role).empty())
            return UsageError("bad --map '" + value + "': " + std::string(kSchemeRoles[*role]) +
                              " has no X cursor name");
        for (const auto& [r, file] : request.maps)
            if (r == *role)
                return UsageError("xcursor-theme: --map " + value.substr(0, eq) + " given twice");
        request.maps.emplace_back(*role, value.substr(eq + 1));
    }
    ParsedArgs parsed;
    if (const auto error = ParseArgs("xcursor-theme", args, {"--name"}, parsed))
        return UsageError(*error);
    if (parsed.operands.size() < 2)
        return UsageError("xcursor-theme needs a scheme's .inf file and an output folder");
    if (parsed.operands.size() > 2)
        return UsageError("xcursor-theme: unexpected argument '" + parsed.operands[2] + "'");
    if (const std::string* name = parsed.Option("--name")) {
        // A name is accepted only if ThemeNameOf gives it back unchanged, so the user gets the
        // very name typed or an error, not an altered one. The test for an empty name stands apart
        // because it does not depend on that comparison.
        if (ThemeNameOf(*name) != *name || name->empty())
            return UsageError("bad --name '" + *name + "': give a folder name without '/'");
        request.name = *name;
    }
    request.inf = parsed.operands[0];
    request.outDir = parsed.operands[1];
    const ThemeReport report = WriteCursorTheme(request);
    // Notes and warnings come before the error test, so they are shown for a failed theme too.
    for (const std::string& note : report.notes)
        std::fprintf(stderr, "glyphcrafter-cli: note: %s\n", note.c_str());
    for (const std::string& warning : report.warnings)
        std::fprintf(stderr, "glyphcrafter-cli: warning: %s\n", warning.c_str());
    if (!report.error.empty()) {
        std::fprintf(stderr, "glyphcrafter-cli: %s\n", report.error.c_str());
        return 1;
    }
    std::printf("%s\n", report.folder.c_str());
    return 0;
}

}  // namespace gc::cli

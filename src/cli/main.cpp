// glyphcrafter-cli: the editor's file conversions from the shell.

#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "core/io/program_start.h"
#include "version.h"

namespace gc::cli {

// The one table behind both the help text and the dispatch in main, so an entry added here is
// listed and runnable at once, in this order. It is built on the first call and the same vector is
// returned after that. A usage string of several lines has to carry its own eight-space indent,
// since PrintHelp indents only the first line and the start of the summary.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"convert",
         "IN OUT.ico --depth 1|4|8|24|32 [--palette none|high|extreme] [--keep-sizes]\n"
         "        IN OUT.cur --depth 1|4|8|24|32 [--palette none|high|extreme] [--hotspot X,Y]\n"
         "        IN OUT.ico|OUT.cur --sizes 16,24,32,48,256 [--depth 1|4|8|24|32] [...]\n"
         "        IN... --out-dir DIR [--to ico|cur] --depth 1|4|8|24|32 [...]",
         "read icon or cursor files and write them as icons or cursors", RunConvert},
        {"export", "IN OUT.bmp|OUT.pcx --depth 1|4|8|24",
         "read an icon or cursor file and write its picture as a bitmap or a PCX picture",
         RunExport},
        {"ani", "OUT.ani FRAME.cur... [--interval MS[,MS...]]\n        --list IN.ani",
         "bind cursor files, in order, into an animated cursor, MS apart (default 10; one\n"
         "        interval for all frames or one each), or list the frames of one",
         RunAni},
        {"extract",
         "FILE --list\n        FILE INDEX OUT.ico\n        FILE INDEX OUT.cur --hotspot X,Y",
         "list the icons of an icon file, executable or library, or write one as a 24-bit icon or "
         "cursor",
         RunExtract},
        {"xcursor", "IN OUT [--sizes LIST] [--hotspot X,Y]",
         "write an X cursor file of a cursor, icon or animated cursor (every frame); LIST\n"
         "        gives the nominal sizes (default: those IN holds)",
         RunXcursor},
        {"xcursor-theme", "SCHEME.inf OUTDIR [--name NAME] [--map ROLE=FILE]...",
         "make an X cursor theme OUTDIR/NAME of a Windows cursor scheme's install.inf",
         RunXcursorTheme},
        {"thumbnail", "IN OUT.png SIZE",
         "write a PNG thumbnail of an icon, cursor, animated cursor or X cursor file, at\n"
         "        most SIZE pixels a side (small pictures enlarged by whole pixels)",
         RunThumbnail},
    };
    return commands;
}

// Returns the status as well as printing, so a caller can end with "return UsageError(...)". The
// program's name is added here and should not be in the message. Everything goes to standard
// error, which keeps redirected output free of it.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "glyphcrafter-cli: %s\n", message.c_str());
    std::fprintf(stderr, "Try 'glyphcrafter-cli --help'.\n");
    return 2;
}

namespace {

// The command list comes from Commands(), but the option text further down is written by hand.
// When a command's options, ranges or defaults change, that text has to be changed along with the
// parsing code.
void PrintHelp() {
    std::printf(
        "Usage: glyphcrafter-cli COMMAND ARGUMENTS\n"
        "       glyphcrafter-cli --help | --version\n\nCommands:\n");
    // For export this prints "  export IN OUT.bmp|OUT.pcx --depth 1|4|8|24" and then the summary
    // on an indented line of its own.
    for (const auto& c : Commands()) {
        std::printf("  %s %s\n        %s\n", c.name, c.usage, c.summary);
    }
    // This text is itself the printf format, so a percent sign added to it must be written as
    // "%%".
    std::printf(
        "\nOptions of convert:\n"
        "  --depth N        colour depth of the output: 1, 4, 8, 24 or 32 bits (32:\n"
        "                   with alpha); with --sizes, of the bitmap images (default 32)\n"
        "  --palette M      8-bit colours: none (the standard table), high (the first\n"
        "                   256 colours of the picture), extreme (sampled); default none\n"
        "  --hotspot X,Y    cursor hotspot, each 0 to 31 (cursor output only; default:\n"
        "                   the hotspot of a cursor read)\n"
        "  --out-dir DIR    convert every input into DIR, each named after its input\n"
        "                   with the extension of --to (default ico); a file that\n"
        "                   fails is named and the others are still written\n"
        "  --to ico|cur     the kind of file --out-dir writes\n"
        "  --sizes LIST     write the picture at each of these sizes, from 16, 20, 24,\n"
        "                   32, 40, 48, 64, 96, 128 and 256 (128 and 256 as PNG images),\n"
        "                   larger ones by whole pixels, smaller ones by area; a cursor's\n"
        "                   hotspot is scaled with each image\n"
        "  --keep-sizes     keep the input's images other than 32 by 32, byte for byte,\n"
        "                   around the converted picture (not with --sizes)\n"
        "\nOptions of xcursor and xcursor-theme:\n"
        "  --sizes LIST     nominal sizes, e.g. 24,32,48,64; each is made from IN's image\n"
        "                   of that size, else the nearest larger, else the largest\n"
        "  --hotspot X,Y    the hotspot in pixels of IN's largest image (default: IN's own;\n"
        "                   0,0 for an icon)\n"
        "  --name NAME      the theme's name (default: the scheme's own name)\n"
        "  --map ROLE=FILE  use FILE for ROLE (Arrow, Help, AppStarting, Wait, Crosshair,\n"
        "                   IBeam, NWPen, No, SizeNS, SizeWE, SizeNWSE, SizeNESW, SizeAll,\n"
        "                   UpArrow, Hand); may be given for each role\n"
        "\nAn option's value follows it (--depth 4) or an equals sign (--depth=4);\n"
        "each option may be given once.\n"
        "The input is read as the editor opens it: a 32 by 32 picture; convert and export\n"
        "also read X cursor files.\n"
        "Exit status: 0 on success, 1 when a file cannot be read or written,\n"
        "2 for a bad argument.\n");
}

}  // namespace

}  // namespace gc::cli

// Handles the help and version requests itself and gives everything else to the command named by
// the first argument, whose return value becomes the exit status.
int main(int argc, char** argv) {
    // Comes before the arguments are looked at, so it has run before any command can save a file.
    gc::PrepareSavingAtProgramStart();
    using namespace gc::cli;
    // Leaves out the program's name, so args[0] is the command.
    Args args(argv + 1, argv + argc);
    // Must stay ahead of the tests below, which read args[0].
    if (args.empty()) return UsageError("no command given");
    // Recognised only in first place. "export --help" goes on to RunExport, where ParseArgs
    // refuses it as an unknown option and the status is 2.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp();
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("glyphcrafter-cli %s\n", gc::kVersion);
        return 0;
    }
    for (const auto& c : Commands()) {
        // The command gets the arguments without its own name: "export a.ico b.bmp --depth 8"
        // hands RunExport four of them. The name must match exactly, so "Export" falls through to
        // the error below.
        if (args[0] == c.name) return c.run(Args(args.begin() + 1, args.end()));
    }
    return UsageError("unknown command '" + args[0] + "'");
}

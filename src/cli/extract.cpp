// extract: lists the icons a file carries (icon and cursor files, Windows
// executables and libraries) or writes one of them as an icon file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/reasons.h"
#include "core/iconfile/icon_writer.h"
#include "core/resources/icon_source.h"

namespace gc::cli {

namespace {

// Lists every icon with the image it is drawn from, which is decoded for it.
int List(const std::string& path, const IconSource& source) {
    // An icon without a readable image still gets its line, so the first column stays the number
    // that INDEX takes. Such icons don't change the status, which is 0 as soon as the file carries
    // one icon.
    for (int i = 0; i < source.Count(); ++i) {
        const auto picture = source.Picture(i);
        if (picture) {
            std::printf("%d\t%s\t%dx%d\t%d bits\n", i, source.Name(i).c_str(), picture->width,
                        picture->height, picture->bitCount);
        } else {
            std::printf("%d\t%s\tno readable image\n", i, source.Name(i).c_str());
        }
    }
    // With no icons the loop printed nothing, so standard output stays empty and the message goes
    // to standard error.
    if (source.Count() == 0) {
        std::fprintf(stderr, "glyphcrafter-cli: '%s' carries no icons\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// A whole decimal number from 0 to 31, nothing else.
std::optional<int> HotspotNumber(const std::string& text) {
    // The two-character limit also keeps the sum below at 99 or less. "07" gives 7 and "31" gives
    // 31, while "32" fails the last test and "007" fails here.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value <= 31 ? std::optional(value) : std::nullopt;
}

// Works from the cheapest check to the dearest: arguments and output name first, then the file's
// kind, then its icons. INDEX is checked only after the source is opened, so a missing file is
// reported (status 1) before a malformed INDEX (status 2).
int RunExtract(const Args& all) {
    // --list is a flag; every other option is known to the parser or refused.
    Args args;
    bool list = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "--") {
            // The "--" is copied along with the rest, so ParseArgs sees it too and takes what
            // follows as operands. In "extract -- --list 0 a.ico" the name "--list" is therefore
            // an input file.
            args.insert(args.end(), all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
            break;
        }
        if (all[i] != "--list") {
            args.push_back(all[i]);
        } else if (list) {
            return UsageError("extract: --list given twice");
        } else {
            list = true;
        }
    }
    ParsedArgs parsed;
    if (const auto error = ParseArgs("extract", args, {"--hotspot"}, parsed)) {
        return UsageError(*error);
    }
    const Args& operands = parsed.operands;
    const std::string* hotspotText = parsed.Option("--hotspot");
    if (list && (operands.size() != 1 || hotspotText)) {
        return UsageError("extract --list takes one FILE and nothing else");
    }
    if (!list && operands.size() != 3) {
        return UsageError("extract needs FILE --list, or FILE INDEX OUT.ico|OUT.cur");
    }
    // Stays empty for icon output. The choice of writer at the end depends on that.
    std::optional<std::pair<int, int>> hotspot;
    if (!list) {
        // The output is checked before anything is read, as convert does.
        const std::string ext = LowerExtension(operands[2]);
        if (ext != ".ico" && ext != ".cur") {
            return UsageError("the output must end in .ico or .cur: '" + operands[2] + "'");
        }
        if (hotspotText) {
            // Splits at the first comma. "4,5" gives 4 and 5; "4,5,6" leaves "5,6" for y, which
            // HotspotNumber refuses, and ",5" fails on its empty x.
            const auto comma = hotspotText->find(',');
            const auto x = comma == std::string::npos
                               ? std::nullopt
                               : HotspotNumber(hotspotText->substr(0, comma));
            const auto y = comma == std::string::npos
                               ? std::nullopt
                               : HotspotNumber(hotspotText->substr(comma + 1));
            if (!x || !y)
                return UsageError("bad --hotspot '" + *hotspotText +
                                  "': use X,Y with each from 0 to 31");
            hotspot = {*x, *y};
        }
        // After these two tests a hotspot is present exactly when the output is a .cur file.
        if (ext == ".cur" && !hotspot) return UsageError("a cursor needs --hotspot X,Y");
        if (ext == ".ico" && hotspot)
            return UsageError("--hotspot applies to cursor (.cur) output only");
    }
    const std::string& path = operands[0];
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes the next test.
    if (stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", path.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // Directories, devices and pipes are turned away before Open; opening a pipe for reading could
    // wait for a writer.
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "glyphcrafter-cli: '%s' is not a regular file\n", path.c_str());
        return 1;
    }
    const IconSource source = IconSource::Open(path);
    if (list) return List(path, source);

    const std::string& indexText = operands[1];
    int index = 0;
    // Six digits at most keep the value at 999999 or less, so the sum below can't overflow an int.
    // Leading zeros are accepted: "0012" is icon 12.
    if (indexText.empty() || indexText.size() > 6)
        return UsageError("bad INDEX '" + indexText + "'");
    for (char c : indexText) {
        if (c < '0' || c > '9') return UsageError("bad INDEX '" + indexText + "'");
        // For "27" the value goes from 0 to 2 and then to 2 * 10 + 7 = 27.
        index = index * 10 + (c - '0');
    }
    // Digits alone can't give a negative number, so the upper bound is enough. With 3 icons, 0 to
    // 2 pass and 3 is refused; with none, every index is refused.
    if (index >= source.Count()) {
        std::fprintf(stderr, "glyphcrafter-cli: '%s' has %d icons; there is no icon %d\n",
                     path.c_str(), source.Count(), index);
        return 1;
    }
    // The same call List makes for this number, so an icon listed as "no readable image" fails
    // here as well.
    const auto picture = source.Picture(index);
    if (!picture) {
        std::fprintf(stderr, "glyphcrafter-cli: icon %d of '%s' has no readable image\n", index,
                     path.c_str());
        return 1;
    }
    const std::string& out = operands[2];
    WarnUnfinishedSave(out);
    // Testing the hotspot is the same as testing for .cur here. The depth is 24 whatever bit count
    // the listing shows for the icon.
    const WriteResult written = hotspot ? SaveCursorFile(picture->canvas, out, 24, PaletteNone,
                                                         hotspot->first, hotspot->second)
                                        : SaveIconFile(picture->canvas, out, 24, PaletteNone);
    if (!written) return WriteFailed(out, written);
    return 0;
}

}  // namespace gc::cli

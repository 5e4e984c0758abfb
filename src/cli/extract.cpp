// extract: lists the icons a file carries (icon and cursor files, Windows
// executables and libraries) or writes one of them as an icon file.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "cli/reasons.h"
#include "core/iconfile/icon_writer.h"
#include "core/resources/icon_source.h"

namespace gc::cli {

namespace {

// Lists every icon with the image it is drawn from, which is decoded for it.
int List(const std::string& path, const IconSource& source) {
    for (int i = 0; i < source.Count(); ++i) {
        const auto picture = source.Picture(i);
        if (picture) {
            std::printf("%d\t%s\t%dx%d\t%d bits\n", i, source.Name(i).c_str(), picture->width,
                        picture->height, picture->bitCount);
        } else {
            std::printf("%d\t%s\tno readable image\n", i, source.Name(i).c_str());
        }
    }
    if (source.Count() == 0) {
        std::fprintf(stderr, "glyphcrafter-cli: '%s' carries no icons\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunExtract(const Args& args) {
    const bool list = args.size() == 2 && args[1] == "--list";
    if (!list && args.size() != 3) {
        return UsageError("extract needs FILE --list, or FILE INDEX OUT.ico");
    }
    const std::string& path = args[0];
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", path.c_str(),
                     std::strerror(errno));
        return 1;
    }
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "glyphcrafter-cli: '%s' is not a regular file\n", path.c_str());
        return 1;
    }
    const IconSource source = IconSource::Open(path);
    if (list) return List(path, source);

    const std::string& indexText = args[1];
    int index = 0;
    if (indexText.empty() || indexText.size() > 6)
        return UsageError("bad INDEX '" + indexText + "'");
    for (char c : indexText) {
        if (c < '0' || c > '9') return UsageError("bad INDEX '" + indexText + "'");
        index = index * 10 + (c - '0');
    }
    if (index >= source.Count()) {
        std::fprintf(stderr, "glyphcrafter-cli: '%s' has %d icons; there is no icon %d\n",
                     path.c_str(), source.Count(), index);
        return 1;
    }
    const auto picture = source.Picture(index);
    if (!picture) {
        std::fprintf(stderr, "glyphcrafter-cli: icon %d of '%s' has no readable image\n", index,
                     path.c_str());
        return 1;
    }
    const std::string& out = args[2];
    WarnUnfinishedSave(out);
    const WriteResult written = SaveIconFile(picture->canvas, out, 24, PaletteNone);
    if (!written) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot write '%s': %s\n", out.c_str(),
                     written.reason.c_str());
        return 1;
    }
    return 0;
}

}  // namespace gc::cli

/*
 * Turns the results of reading and writing files into messages on standard error and exit
 * statuses. A command calls CheckRead after reading, WarnUnfinishedSave just before saving and
 * WriteFailed if the save fails.
 */
#include "cli/reasons.h"

#include <cstdio>
#include <cstring>

#include "core/io/unfinished_save.h"

namespace gc::cli {

int CheckRead(const std::string& path, const IconReadResult& read) {
    std::string reason;
    switch (read.kind) {
        case IconReadKind::Picture:
            return 0;
        case IconReadKind::Nothing:
            // No error code comes with this kind, so the system's text for a missing file is used.
            reason = std::strerror(ENOENT);
            break;
        case IconReadKind::Fallback:
            reason = "none of its images can be read";
            break;
        case IconReadKind::Refused:
            reason = read.reason;
            break;
    }
    std::fprintf(stderr, "glyphcrafter-cli: cannot read '%s': %s\n", path.c_str(), reason.c_str());
    return 1;
}

int WriteFailed(const std::string& path, const WriteResult& written) {
    // The folder is named only when the failure lies somewhere other than the output path itself.
    if (!written.where.empty() && written.where != path) {
        std::fprintf(stderr, "glyphcrafter-cli: cannot write '%s': folder '%s': %s\n", path.c_str(),
                     written.where.c_str(), written.reason.c_str());
    } else {
        std::fprintf(stderr, "glyphcrafter-cli: cannot write '%s': %s\n", path.c_str(),
                     written.reason.c_str());
    }
    return 1;
}

std::string UnfinishedSaveWarning(const std::string& path) {
    const std::string copy = FindUnfinishedSave(path);
    if (copy.empty()) return {};
    return "glyphcrafter-cli: warning: a save of '" + path +
           "' did not finish; its earlier contents are in '" + copy +
           "', which this save removes when it succeeds\n";
}

void WarnUnfinishedSave(const std::string& path) {
    // Without an unfinished save the text is empty and nothing is printed.
    std::fputs(UnfinishedSaveWarning(path).c_str(), stderr);
}

}  // namespace gc::cli

// Why a path that is not a regular file cannot be read or written as one.
#pragma once

#include <sys/stat.h>

namespace gc {

// nullptr for a regular file; else the reason, e.g. "Is a directory".
inline const char* NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "Is a directory";
    if (S_ISFIFO(mode)) return "Is a named pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a regular file";
    return "Is not a regular file";
}

}  // namespace gc

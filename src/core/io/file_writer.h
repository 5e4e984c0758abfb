// Writing a file whole and safely: the bytes go to a temporary file in the
// target's folder, are flushed to disk and then renamed over the target, so an
// existing file is never lost to a failed write.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gc {

struct WriteResult {
    bool ok = false;
    std::string reason;      // why not (the system's strerror text, or a refusal) when !ok
    std::string where = {};  // what the reason is about: the path, or its folder
    explicit operator bool() const { return ok; }
};

// Replaces path with bytes. A symbolic link is followed: the file it points to
// is replaced and the link stays. A replaced file keeps its mode, and its owner
// and group where this user may give them; another user's file that this user
// may write is written in place once a complete copy stands beside it, so that
// its owner, group, mode and hard links stay. A file this user may not write,
// a FIFO, a device and a symbolic-link loop are refused. The temporary file
// has no name until just before the rename (where the file system allows), and
// is removed when SIGINT, SIGTERM or SIGHUP ends the program during a save.
// On failure nothing is left behind, the old file is as it was, and reason
// says why.
WriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace gc

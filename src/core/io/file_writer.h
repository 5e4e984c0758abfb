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
    std::string reason;  // the system's reason (strerror text) when !ok
    explicit operator bool() const { return ok; }
};

// Replaces path with bytes. A symbolic link is followed: the file it points to
// is replaced and the link stays. On failure nothing is left behind, the old
// file is as it was, and reason says why.
WriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace gc

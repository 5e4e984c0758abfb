#include "core/io/unfinished_save.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/io/file_reading.h"

namespace gc {

namespace {

// The largest copy put back in one go; anything larger than any icon.
constexpr std::size_t kMaxRestoreBytes = 64u << 20;

bool IsRegular(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string CacheFolder() {
    if (const char* cache = getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/')
        return std::string(cache) + "/glyphcrafter";
    if (const char* home = getenv("HOME"); home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/glyphcrafter";
    return {};
}

}  // namespace

std::string OldCopyBeside(const std::string& file) { return file + kOldCopySuffix; }

std::string OldCopyInCache(const std::string& file) {
    const std::string folder = CacheFolder();
    if (folder.empty()) return {};
    std::string name;
    for (const char c : file) {
        if (c == '/') {
            name += "%2F";
        } else if (c == '%') {
            name += "%25";
        } else {
            name += c;
        }
    }
    // A name too long for the folder keeps its end and gains a hash of the
    // whole path, so that it still names one file only.
    const std::size_t room = NAME_MAX - std::strlen(kOldCopySuffix);
    if (name.size() > room) {
        std::uint64_t hash = 14695981039346656037u;
        for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016llx-", static_cast<unsigned long long>(hash));
        name = hex + name.substr(name.size() - (room - 17));
    }
    return folder + "/" + name + kOldCopySuffix;
}

std::string FindUnfinishedSave(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return {};
    const std::string file = resolved;
    if (const std::string beside = OldCopyBeside(file); IsRegular(beside)) return beside;
    if (const std::string cached = OldCopyInCache(file); !cached.empty() && IsRegular(cached))
        return cached;
    return {};
}

WriteResult RestoreUnfinishedSave(const std::string& path, const std::string& copy) {
    const int fd = open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {false, std::strerror(errno), copy};
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return {false, "Is not a regular file", copy};
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxRestoreBytes) {
        close(fd);
        return {false, "The copy is too large to put back here", copy};
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    std::vector<std::uint8_t> bytes;
    const int error = ReadUpTo(fd, size, size, bytes);
    close(fd);
    if (error != 0) return {false, std::strerror(error), copy};
    if (bytes.size() != size) return {false, "The copy changed while it was read", copy};
    // The save keeps this copy as the file's earlier contents until the file
    // is whole again, and then removes it.
    return WriteFileSafely(path, bytes);
}

}  // namespace gc

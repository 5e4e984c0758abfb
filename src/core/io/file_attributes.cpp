/*
 * Copies a file's extended attributes to another open file. The names are listed first, then each
 * wanted value is read and set in turn. The source is reached through its descriptor, or through
 * its path when the descriptor is negative, without following a symbolic link.
 */
#include "core/io/file_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace gc {

namespace {

// The names of the attributes on the file, NUL-separated; false on failure
// (errno set).
bool ListNames(int fd, const char* path, std::vector<char>& names) {
    // The size is asked for first and the list fetched second, so it can grow in between. After
    // four such misses errno is still ERANGE, and the caller returns that.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = fd >= 0 ? flistxattr(fd, nullptr, 0) : llistxattr(path, nullptr, 0);
        if (size < 0) return false;
        names.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        const ssize_t got = fd >= 0 ? flistxattr(fd, names.data(), names.size())
                                    : llistxattr(path, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // grew in between: ask again
    }
    return false;
}

bool GetValue(int fd, const char* path, const char* name, std::vector<char>& value) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size =
            fd >= 0 ? fgetxattr(fd, name, nullptr, 0) : lgetxattr(path, name, nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = fd >= 0 ? fgetxattr(fd, name, value.data(), value.size())
                                    : lgetxattr(path, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

bool NotSupported(int error) { return error == ENOTSUP || error == ENODATA; }

}  // namespace

// Returns 0 or an errno value. A source without attribute support counts as having nothing to
// copy.
int CopyFileAttributes(int from, const char* fromPath, int to) {
    std::vector<char> names;
    if (!ListNames(from, fromPath, names)) return NotSupported(errno) ? 0 : errno;
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        const std::string_view view(name);
        // Steps over the name and its NUL: "user.a" moves at from 0 to 7.
        at += view.size() + 1;
        // Failing to copy the access ACL or a user attribute fails the call; security attributes
        // are copied where possible, and other names are skipped.
        const bool needed = view == "system.posix_acl_access" || view.starts_with("user.");
        const bool wanted = needed || view.starts_with("security.");
        if (!wanted) continue;
        if (!GetValue(from, fromPath, name, value)) {
            if (errno == ENODATA) continue;  // removed in between
            if (needed) return errno;
            continue;
        }
        // Flag 0 creates the attribute or replaces it. An error return leaves those already set in
        // place.
        if (fsetxattr(to, name, value.data(), value.size(), 0) != 0 && needed) return errno;
    }
    return 0;
}

}  // namespace gc

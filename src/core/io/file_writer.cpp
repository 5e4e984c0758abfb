#include "io/file_writer.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace gc {

namespace {

WriteResult Failure(int error) { return {false, std::strerror(error)}; }

// The file a path finally names: symbolic links are followed (also a dangling
// one, whose target the write then creates).
std::string ResolveTarget(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t n = readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0) return current;
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        if (link.front() != '/') {
            const auto slash = current.rfind('/');
            if (slash != std::string::npos) link = current.substr(0, slash + 1) + link;
        }
        current = link;
    }
    return current;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

WriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return Failure(ENOENT);
    const std::string target = ResolveTarget(path);
    if (!target.empty() && target.back() == '/') return Failure(EISDIR);
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return Failure(EISDIR);

    std::string temp = FolderOf(target) + "/.glyphcrafter-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return Failure(errno);
    temp = name.data();

    auto abandon = [&](int error) {
        close(fd);
        unlink(temp.c_str());
        return Failure(error);
    };

    // A replaced file keeps the permissions it had; a new one gets the usual
    // ones for a user's document.
    mode_t mode = 0666;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    if (fchmod(fd, mode) != 0) return abandon(errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        if (n == 0) return abandon(EIO);
        done += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) return abandon(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failure(error);
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        return Failure(error);
    }
    // Make the rename itself durable; a failure here no longer endangers data.
    const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return {true, {}};
}

}  // namespace gc

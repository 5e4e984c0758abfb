#include "core/io/path_walk.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <utility>
#include <vector>

namespace gc {

namespace {

constexpr int kMaxLinks = 40;

void Split(const std::string& path, std::deque<std::string>& into, bool front) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > at) parts.push_back(path.substr(at, end - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    if (front) {
        into.insert(into.begin(), parts.begin(), parts.end());
    } else {
        into.insert(into.end(), parts.begin(), parts.end());
    }
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder == "/") return "/" + name;
    return folder + "/" + name;
}

// The rule the kernel applies to links in shared folders: a link in a sticky,
// world-writable folder is followed only by its owner, or when the folder's
// owner owns it too.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

}  // namespace

SaveTarget::~SaveTarget() {
    if (folderFd >= 0) close(folderFd);
}

SaveTarget::SaveTarget(SaveTarget&& other) noexcept { *this = std::move(other); }

SaveTarget& SaveTarget::operator=(SaveTarget&& other) noexcept {
    if (this != &other) {
        if (folderFd >= 0) close(folderFd);
        folderFd = std::exchange(other.folderFd, -1);
        folderReadable = other.folderReadable;
        folder = std::move(other.folder);
        name = std::move(other.name);
        exists = other.exists;
        st = other.st;
    }
    return *this;
}

WalkResult WalkToSaveTarget(const std::string& path, SaveTarget& out) {
    out = SaveTarget();
    if (path.empty()) return {ENOENT, nullptr, path};
    if (path.back() == '/') return {EISDIR, nullptr, path};

    const bool absolute = path.front() == '/';
    int dir = open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return {errno, nullptr, absolute ? "/" : "."};
    std::string folder = absolute ? "/" : ".";
    std::deque<std::string> rest;
    Split(path, rest, false);
    int links = 0;
    auto fail = [&dir](int error, std::string where) {
        close(dir);
        return WalkResult{error, nullptr, std::move(where)};
    };

    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        if (part == ".") {
            if (last) return fail(EISDIR, path);
            continue;
        }
        if (last && part == "..") return fail(EISDIR, path);
        const int next = openat(dir, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            if (last && error == ENOENT) {
                out.name = part;
                break;  // a new file
            }
            // A folder that may not be searched is the cause, not the file.
            if (last) return fail(error, error == EACCES ? folder : path);
            return fail(error, Join(folder, part));
        }
        struct stat st {};
        if (fstat(next, &st) != 0) {
            const int error = errno;
            close(next);
            return fail(error, Join(folder, part));
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat here {};
            if (fstat(dir, &here) != 0) {
                const int error = errno;
                close(next);
                return fail(error, folder);
            }
            const std::string linkPath = Join(folder, part);
            if (!MayFollow(here, st)) {
                close(next);
                close(dir);
                return {0, kSharedFolderLinkReason, linkPath};
            }
            if (++links > kMaxLinks) {
                close(next);
                return fail(ELOOP, path);
            }
            std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
            const ssize_t n = readlinkat(next, "", buffer.data(), buffer.size() - 1);
            const int error = errno;
            close(next);
            if (n < 0) return fail(error, linkPath);
            const std::string target(buffer.data(), static_cast<std::size_t>(n));
            if (target.empty()) return fail(ENOENT, linkPath);
            // A link ending in a slash names a folder, which a save cannot replace.
            if (last && target.back() == '/') return fail(EISDIR, path);
            if (target.front() == '/') {
                close(dir);
                dir = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (dir < 0) return {errno, nullptr, "/"};
                folder.assign(1, '/');
            }
            Split(target, rest, true);
            if (rest.empty()) return fail(EISDIR, path);  // the link names "/"
            continue;
        }
        if (last) {
            close(next);
            if (S_ISDIR(st.st_mode)) return fail(EISDIR, path);
            out.name = part;
            out.exists = true;
            out.st = st;
            break;
        }
        if (!S_ISDIR(st.st_mode)) {
            close(next);
            return fail(ENOTDIR, Join(folder, part));
        }
        close(dir);
        dir = next;
        folder = folder == "." ? part : Join(folder, part);
    }

    // Opened for reading where the folder allows it, so that it can be synced
    // and listed; a folder without read permission is still written into.
    const int readable = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0) {
        close(dir);
        dir = readable;
        out.folderReadable = true;
    }
    out.folderFd = dir;
    out.folder = folder;
    return {};
}

}  // namespace gc

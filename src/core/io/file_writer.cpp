#include "core/io/file_writer.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#include "core/io/file_kind.h"

namespace gc {

namespace {

WriteResult Failure(int error, const std::string& where) {
    return {false, std::strerror(error), where};
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path finally names: symbolic links are followed (also a dangling
// one, whose target the write then creates). ELOOP for a loop.
int ResolveTarget(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::vector<char> buffer(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t n = readlink(target.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0) return 0;
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        if (link.front() != '/') {
            const auto slash = target.rfind('/');
            if (slash != std::string::npos) link = target.substr(0, slash + 1) + link;
        }
        target = link;
    }
    return ELOOP;
}

// Temporary files that carry a name, removed when SIGINT, SIGTERM or SIGHUP
// ends the program during a save. A slot is free (0), holds a name being set
// up (1), a name to remove (2), or a name to keep (3: the copy beside a file
// being written in place, which is then the only complete one).
constexpr int kSlots = 8;
struct TempSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX + 1];
};
TempSlot tempSlots[kSlots];
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTempFilesAndDie(int sig) {
    for (auto& slot : tempSlots) {
        if (slot.state.load() == 2) unlink(slot.path);
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    raise(sig);  // delivered with the default action once this handler returns
}

// Installed once, for the signals that would end the program by default; a
// program that handles or ignores one of them keeps its own way.
void InstallCleanupHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int sig : kCleanupSignals) {
            struct sigaction current {};
            if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
                (current.sa_flags & SA_SIGINFO)) {
                continue;
            }
            struct sigaction action {};
            action.sa_handler = RemoveTempFilesAndDie;
            sigemptyset(&action.sa_mask);
            for (const int other : kCleanupSignals) sigaddset(&action.sa_mask, other);
            sigaction(sig, &action, nullptr);
        }
    });
}

// A claim on one slot for the life of a save.
class TempName {
  public:
    TempName() {
        for (auto& slot : tempSlots) {
            int expected = 0;
            if (slot.state.compare_exchange_strong(expected, 1)) {
                slot_ = &slot;
                break;
            }
        }
    }
    ~TempName() { Release(); }
    TempName(const TempName&) = delete;
    TempName& operator=(const TempName&) = delete;

    // Records path to remove on a signal (before the name exists, so that no
    // moment has a name the handler does not know).
    void Arm(const std::string& path) {
        path_ = path;
        if (!slot_ || path.size() > PATH_MAX) return;
        slot_->state.store(1);
        std::memcpy(slot_->path, path.c_str(), path.size() + 1);
        slot_->state.store(2);
    }
    // The name now stands for data to keep.
    void Keep() {
        if (slot_) slot_->state.store(3);
    }
    // The name is gone (renamed or removed).
    void Disarm() {
        if (slot_) slot_->state.store(1);
        path_.clear();
    }
    const std::string& Path() const { return path_; }

  private:
    void Release() {
        if (slot_) slot_->state.store(0);
        slot_ = nullptr;
    }
    TempSlot* slot_ = nullptr;
    std::string path_;
};

std::string RandomTempName(const std::string& folder) {
    static std::mutex mutex;
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = folder + "/.glyphcrafter-";
    std::lock_guard lock(mutex);
    for (int i = 0; i < 10; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

void SyncFolder(const std::string& folder) {
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

// The replacement's data in the target's folder, complete and on disk, with
// the owner, group and mode it is to have. Unnamed (O_TMPFILE) where the file
// system allows, so that nothing stays behind even when the program is killed;
// named only by Name, just before it is needed.
class Replacement {
  public:
    ~Replacement() {
        if (fd_ >= 0) close(fd_);
        if (!temp_.Path().empty()) {
            unlink(temp_.Path().c_str());
        }
    }

    // errno on failure; where says whether the folder or the file failed.
    int Create(const std::string& folder, std::span<const std::uint8_t> bytes, mode_t mode,
               const struct stat* old, bool& ownerKept, bool& folderFailed) {
        folderFailed = true;
        fd_ = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
            if (const int error = CreateNamed(folder)) return error;
        }
        folderFailed = false;
        ownerKept = true;
        if (old != nullptr && (old->st_uid != geteuid() || old->st_gid != getegid())) {
            ownerKept = fchown(fd_, old->st_uid, old->st_gid) == 0;
        }
        if (fchmod(fd_, mode) != 0) return errno;
        if (const int error = WriteAll(fd_, bytes)) return error;
        if (fsync(fd_) != 0) return errno;
        return 0;
    }

    // Gives the data a name beside the target; errno on failure.
    int Name(const std::string& folder) {
        if (!temp_.Path().empty()) return 0;  // made with a name already
        const std::string fdPath = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::string name = RandomTempName(folder);
            temp_.Arm(name);
            if (linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return 0;
            const int error = errno;
            temp_.Disarm();
            if (error != EEXIST) return error;
        }
        return EEXIST;
    }

    const std::string& Path() const { return temp_.Path(); }
    TempName& Temp() { return temp_; }
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0 ? 0 : errno;
    }

  private:
    int CreateNamed(const std::string& folder) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::string name = RandomTempName(folder);
            temp_.Arm(name);
            fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd_ >= 0) return 0;
            const int error = errno;
            temp_.Disarm();
            if (error != EEXIST) return error;
        }
        return EEXIST;
    }

    int fd_ = -1;
    TempName temp_;
};

// Writes bytes over the existing file at target, whose owner this user cannot
// give a new file. The caller has a complete copy standing beside it.
int WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int error = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    // Room first, so that a full disk fails before the old content is touched.
    if (error == 0 && bytes.size() > static_cast<std::size_t>(st.st_size) &&
        fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        error = errno;
    }
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

WriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return Failure(ENOENT, path);
    std::string target;
    if (const int error = ResolveTarget(path, target)) return Failure(error, path);
    if (!target.empty() && target.back() == '/') return Failure(EISDIR, path);
    const std::string folder = FolderOf(target);

    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists) {
        if (const char* refusal = NotARegularFile(st.st_mode)) return {false, refusal, path};
        // A file this user may not write is not replaced, as the shell would
        // not write it either.
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Failure(errno, path);
    }

    // A replaced file keeps its permissions; a new one gets the usual ones for
    // a user's document.
    mode_t mode = 0666;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }

    InstallCleanupHandlers();
    Replacement replacement;
    bool ownerKept = true;
    bool folderFailed = false;
    if (const int error = replacement.Create(folder, bytes, mode, exists ? &st : nullptr, ownerKept,
                                             folderFailed))
        return Failure(error, folderFailed ? folder : path);

    if (ownerKept) {
        if (const int error = replacement.Name(folder)) return Failure(error, folder);
        if (const int error = replacement.Close()) return Failure(error, path);
        if (rename(replacement.Path().c_str(), target.c_str()) != 0) return Failure(errno, path);
        replacement.Temp().Disarm();
        // Make the rename itself durable; a failure here no longer endangers data.
        SyncFolder(folder);
        return {true, {}, {}};
    }

    // Another user's file that this user may write: the copy stands beside it,
    // named and on disk, while the file itself is written in place, so that
    // its owner, group, mode and links stay.
    if (const int error = replacement.Name(folder)) return Failure(error, folder);
    if (const int error = replacement.Close()) return Failure(error, path);
    SyncFolder(folder);
    replacement.Temp().Keep();
    if (const int error = WriteInPlace(target, bytes)) {
        WriteResult failed = Failure(error, path);
        failed.reason += "; the new content is kept in " + replacement.Path();
        replacement.Temp().Disarm();  // the copy stays
        return failed;
    }
    return {true, {}, {}};  // the copy is removed with the replacement
}

}  // namespace gc

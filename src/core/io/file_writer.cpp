#include "core/io/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "core/io/file_attributes.h"
#include "core/io/file_kind.h"
#include "core/io/path_walk.h"
#include "core/io/unfinished_save.h"

namespace gc {

namespace {

WriteResult Failure(int error, const std::string& where) {
    return {false, std::strerror(error), where};
}

// ---- Process-wide settings --------------------------------------------------

std::atomic<int> creationMask{-1};
WriterHooks hooks;
std::mutex hooksMutex;

WriterHooks Hooks() {
    std::lock_guard lock(hooksMutex);
    return hooks;
}

// The mask the kernel reports in /proc/self/status (read without changing it).
mode_t KernelCreationMask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return 022;
    char line[256];
    unsigned mask = 022;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    }
    std::fclose(status);
    return static_cast<mode_t>(mask & 0777);
}

mode_t CreationMask() {
    const int mask = creationMask.load();
    return mask >= 0 ? static_cast<mode_t>(mask) : KernelCreationMask();
}

int Sync(int fd) {
    const WriterHooks h = Hooks();
    return h.sync != nullptr ? h.sync(fd) : fsync(fd);
}

// ---- What a signal handler must undo ----------------------------------------

// A slot is free (0), being set up (1), holds a temporary name to remove (2),
// or a file being written in place with the copy of its earlier contents (3).
constexpr int kSlots = 32;  // saves under way at once: a batch runs several
struct Slot {
    std::atomic<int> state{0};
    int dir = -1;  // the folder of name
    char name[NAME_MAX + 1];
    int target = -1;  // for state 3: the file, and the copy to put back
    int copy = -1;
};
Slot slots[kSlots];

// Copies copy's bytes over target and cuts target to their length; true when
// all of it is on disk. Async-signal-safe.
bool PutBack(int copy, int target) {
    char buffer[8192];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(copy, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                pwrite(target, buffer + done, static_cast<std::size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
        at += n;
    }
    return ftruncate(target, at) == 0 && fsync(target) == 0;
}

// A claim on one slot for the life of a save step.
class Claim {
  public:
    Claim() {
        for (auto& slot : slots) {
            int expected = 0;
            if (slot.state.compare_exchange_strong(expected, 1)) {
                slot_ = &slot;
                break;
            }
        }
    }
    ~Claim() {
        if (slot_) slot_->state.store(0);
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    // name in dir is to be removed on a signal (recorded before the name
    // exists, so that no moment has a name the handler does not know).
    void RemoveOnSignal(int dir, const std::string& name) {
        if (!slot_ || name.size() > NAME_MAX) return;
        slot_->state.store(1);
        slot_->dir = dir;
        std::memcpy(slot_->name, name.c_str(), name.size() + 1);
        slot_->state.store(2);
    }
    // target is being written in place; copy (name in dir) holds its earlier
    // contents.
    void RestoreOnSignal(int target, int copy, int dir, const std::string& name) {
        if (!slot_ || name.size() > NAME_MAX) return;
        slot_->state.store(1);
        slot_->target = target;
        slot_->copy = copy;
        slot_->dir = dir;
        std::memcpy(slot_->name, name.c_str(), name.size() + 1);
        slot_->state.store(3);
    }
    void Clear() {
        if (slot_) slot_->state.store(1);
    }

  private:
    Slot* slot_ = nullptr;
};

// True when a save of this process is using name in the folder open as dir.
bool InUse(int dir, const std::string& name) {
    struct stat want {};
    if (fstat(dir, &want) != 0) return true;
    for (auto& slot : slots) {
        const int state = slot.state.load();
        if (state != 2 && state != 3) continue;
        struct stat st {};
        if (fstat(slot.dir, &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino &&
            name == slot.name) {
            return true;
        }
    }
    return false;
}

// ---- Temporary names --------------------------------------------------------

constexpr const char* kTempMark = ".glyphcrafter-";
constexpr std::size_t kRandomLetters = 6;

// The part of a hidden name that names the target: "." and the target's name,
// cut so that the whole name fits the folder.
std::string TempPrefix(const std::string& target) {
    constexpr std::size_t kRest = 1 + 14 + 10 + 1 + kRandomLetters;
    const std::string kept = target.substr(0, std::min(target.size(), NAME_MAX - kRest));
    return "." + kept + kTempMark;
}

std::string TempName(const std::string& target) {
    static std::mutex mutex;
    static std::mt19937_64 random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = TempPrefix(target) + std::to_string(getpid()) + "-";
    std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// The process id in a hidden name of target's, or 0 when name is none.
pid_t TempWriter(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::size_t at = prefix.size();
    long long pid = 0;
    std::size_t digits = 0;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && digits < 10) {
        pid = pid * 10 + (name[at++] - '0');
        ++digits;
    }
    if (digits == 0 || at >= name.size() || name[at] != '-') return 0;
    if (name.size() - at - 1 != kRandomLetters) return 0;
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// When process pid started, in seconds since the epoch; 0 when unknown.
long long ProcessStart(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    std::FILE* file = std::fopen(path, "re");
    if (file == nullptr) return 0;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read) return 0;
    // Field 22, counted after the command name's closing parenthesis.
    const char* p = std::strrchr(line, ')');
    if (p == nullptr) return 0;
    unsigned long long ticks = 0;
    int field = 2;
    for (const char* q = p + 1; *q != '\0'; ++q) {
        if (*q == ' ') {
            ++field;
            if (field == 22) {
                ticks = std::strtoull(q + 1, nullptr, 10);
                break;
            }
        }
    }
    std::FILE* stat = std::fopen("/proc/stat", "re");
    if (stat == nullptr || ticks == 0) {
        if (stat) std::fclose(stat);
        return 0;
    }
    long long boot = 0;
    while (std::fgets(line, sizeof line, stat) != nullptr) {
        if (std::sscanf(line, "btime %lld", &boot) == 1) break;
    }
    std::fclose(stat);
    const long hz = sysconf(_SC_CLK_TCK);
    return boot > 0 && hz > 0
               ? boot + static_cast<long long>(ticks / static_cast<unsigned long long>(hz))
               : 0;
}

// Whether the save that wrote a hidden copy at time written may still be
// under way: its process runs and started before the copy was written.
bool WriterMayRun(pid_t pid, const std::string& name, int dir, time_t written) {
    if (pid == getpid()) return InUse(dir, name);
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    const long long started = ProcessStart(pid);
    return started == 0 || started <= static_cast<long long>(written) + 1;
}

// The names in the open folder fd that begin with prefix and hold mark;
// nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadNames(int fd, const std::string& prefix,
                                                  const std::string& mark) {
    const int own = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return std::nullopt;
    DIR* dir = fdopendir(own);
    if (dir == nullptr) {
        close(own);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(prefix) && name.find(mark) != std::string_view::npos)
            names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

// The batch this thread's saves put their folder syncs off to, if any.
thread_local DeferredFolderSyncs* deferredSyncs = nullptr;

// Removes the hidden copies of target's that a killed save left in the folder.
void RemoveStaleCopies(const SaveTarget& target) {
    if (!target.folderReadable) return;
    const std::string prefix = TempPrefix(target.name);
    const auto names = deferredSyncs != nullptr
                           ? deferredSyncs->NamesIn(target.folderFd, prefix, kTempMark)
                           : ReadNames(target.folderFd, prefix, kTempMark);
    if (!names) return;
    for (const std::string& name : *names) {
        const pid_t pid = TempWriter(name, prefix);
        if (pid == 0) continue;
        struct stat st {};
        if (fstatat(target.folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode)) {
            continue;
        }
        if (!WriterMayRun(pid, name, target.folderFd, st.st_mtime))
            unlinkat(target.folderFd, name.c_str(), 0);
    }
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

void SyncFolder(const SaveTarget& target) {
    if (!target.folderReadable) return;
    if (deferredSyncs != nullptr)
        deferredSyncs->Add(target.folderFd, target.Path());
    else
        Sync(target.folderFd);
}

// ---- A complete file beside the target --------------------------------------

// A file made complete in a folder before it gets the name it is for:
// unnamed (O_TMPFILE) where the file system allows, so that nothing stays
// behind even when the program is killed; given a hidden name only by Name,
// just before it is needed.
class Temporary {
  public:
    using Fill = std::function<int(int fd)>;  // errno, or 0

    Temporary(int dir, std::string target) : dir_(dir), target_(std::move(target)) {}
    ~Temporary() {
        if (fd_ >= 0) close(fd_);
        if (!name_.empty()) unlinkat(dir_, name_.c_str(), 0);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Makes the file and fills it; errno on failure, folderFailed telling
    // whether making it (the folder) or filling it failed.
    int Create(const Fill& fill, bool& folderFailed) {
        fill_ = fill;
        folderFailed = true;
        fd_ = openat(dir_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
            if (const int error = CreateNamed()) return error;
        }
        folderFailed = false;
        return fill_(fd_);
    }

    // Gives the file its hidden name; errno (and where it failed) on failure.
    int Name(bool& folderFailed) {
        folderFailed = false;
        if (!name_.empty()) return Named();
        const std::string fdPath = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::string name = TempName(target_);
            claim_.RemoveOnSignal(dir_, name);
            // Without privilege AT_EMPTY_PATH fails and /proc gives the way;
            // where neither works the data is written again under a name.
            const WriterHooks h = Hooks();
            const int linked = h.linkEmptyPath != nullptr
                                   ? h.linkEmptyPath(fd_, dir_, name.c_str())
                                   : linkat(fd_, "", dir_, name.c_str(), AT_EMPTY_PATH);
            if (linked == 0 ||
                linkat(AT_FDCWD, fdPath.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                name_ = name;
                return Named();
            }
            const int error = errno;
            claim_.Clear();
            if (error != EEXIST) break;
        }
        close(fd_);
        fd_ = -1;
        folderFailed = true;
        if (const int error = CreateNamed()) return error;
        folderFailed = false;
        if (const int error = fill_(fd_)) return error;
        return Named();
    }

    // Renames the named file to name in the same folder.
    int RenameTo(const std::string& name) {
        if (renameat(dir_, name_.c_str(), dir_, name.c_str()) != 0) return errno;
        name_.clear();
        claim_.Clear();
        return 0;
    }
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0 ? 0 : errno;
    }

  private:
    int Named() {
        if (const WriterHooks h = Hooks(); h.named != nullptr) h.named(name_.c_str());
        return 0;
    }
    int CreateNamed() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const std::string name = TempName(target_);
            claim_.RemoveOnSignal(dir_, name);
            fd_ = openat(dir_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         0600);
            if (fd_ >= 0) {
                name_ = name;
                return 0;
            }
            const int error = errno;
            claim_.Clear();
            if (error != EEXIST) return error;
        }
        return EEXIST;
    }

    int dir_;
    std::string target_;
    Fill fill_;
    int fd_ = -1;
    std::string name_;
    Claim claim_;
};

// ---- The copy of a file written in place ------------------------------------

// The whole path of the target, links resolved, that names its copy.
std::string WholePath(const SaveTarget& target) {
    char resolved[PATH_MAX];
    if (realpath(target.folder.c_str(), resolved) == nullptr) return {};
    const std::string folder = resolved;
    return folder == "/" ? "/" + target.name : folder + "/" + target.name;
}

// Where a copy of the earlier contents stands: its folder, open, and its name.
struct CopyPlace {
    int dir = -1;
    bool ownDir = false;  // dir was opened here and is closed with the place
    bool readable = false;
    std::string name;
    std::string path;
    ~CopyPlace() {
        if (ownDir && dir >= 0) close(dir);
    }
};

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool OpenCacheFolder(const std::string& copyPath, CopyPlace& place) {
    const std::string folder = copyPath.substr(0, copyPath.rfind('/'));
    // Made with the user's own rights only: the copies are the user's files.
    std::string made;
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') {
            made = folder.substr(0, at);
            if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    place.dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    place.ownDir = place.dir >= 0;
    place.readable = place.ownDir;
    place.name = BaseName(copyPath);
    place.path = copyPath;
    return place.ownDir;
}

// Copies the open file's bytes into out; errno or 0.
int CopyAll(int from, int out) {
    std::vector<char> buffer(1 << 16);
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(from, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                pwrite(out, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            if (w == 0) return EIO;
            done += w;
        }
        at += n;
    }
}

// Makes the copy of the open file's earlier contents at place (beside the
// file, else in the cache folder), complete and on disk; errno or 0.
int MakeCopy(int file, const SaveTarget& target, const std::string& whole, CopyPlace& place) {
    auto fill = [file](int fd) {
        if (const int error = CopyAll(file, fd)) return error;
        return Sync(fd) == 0 ? 0 : errno;
    };
    auto makeIn = [&](int dir, bool readable) {
        Temporary copy(dir, place.name);
        bool folderFailed = false;
        if (const int error = copy.Create(fill, folderFailed)) return folderFailed ? -error : error;
        if (const int error = copy.Name(folderFailed)) return folderFailed ? -error : error;
        if (const int error = copy.RenameTo(place.name)) return error;
        if (readable) Sync(dir);
        return 0;
    };
    place.dir = target.folderFd;
    place.readable = target.folderReadable;
    place.name = BaseName(OldCopyBeside(whole));
    place.path = OldCopyBeside(whole);
    int result = makeIn(place.dir, place.readable);
    if (result >= 0) return result;
    // The folder cannot take the copy: the cache folder does.
    const int folderError = -result;
    const std::string cached = OldCopyInCache(whole);
    if (cached.empty() || !OpenCacheFolder(cached, place)) return folderError;
    result = makeIn(place.dir, true);
    return result < 0 ? -result : result;
}

// The copy an earlier save of this file left (its earlier contents, which
// stay the ones to put back), opened for reading at place.
int OpenEarlierCopy(const std::string& whole, CopyPlace& place) {
    for (const std::string& path : {OldCopyBeside(whole), OldCopyInCache(whole)}) {
        if (path.empty()) continue;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            continue;
        }
        const std::string folder = path.substr(0, path.rfind('/'));
        place.dir = open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        place.ownDir = place.dir >= 0;
        place.readable = place.ownDir;
        place.name = BaseName(path);
        place.path = path;
        if (!place.ownDir) {
            close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}

void RemoveCopy(const CopyPlace& place) {
    if (place.dir < 0) return;
    unlinkat(place.dir, place.name.c_str(), 0);
    if (place.readable) Sync(place.dir);
}

// The copy an unfinished save left, removed once the file is whole again.
void RemoveEarlierCopies(const std::string& whole) {
    for (const std::string& path : {OldCopyBeside(whole), OldCopyInCache(whole)}) {
        struct stat st {};
        if (!path.empty() && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(path.c_str());
    }
}

// Writes bytes over the existing file, whose owner this user cannot give a
// new file: its earlier contents are kept in a copy meanwhile and put back
// when the write fails or a signal ends the program.
WriteResult WriteInPlace(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
    const std::string path = target.Path();
    const int fd = openat(target.folderFd, target.name.c_str(),
                          O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure(errno, path);
    struct stat st {};
    int error = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        close(fd);
        return Failure(error, path);
    }
    const std::string whole = WholePath(target);
    CopyPlace place;
    int copy = whole.empty() ? -1 : OpenEarlierCopy(whole, place);
    if (copy < 0) {
        place = {};
        if (whole.empty()) {
            error = errno;
        } else if ((error = MakeCopy(fd, target, whole, place)) == 0) {
            copy = open(place.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (copy < 0) error = errno;
        }
        if (error != 0) {
            close(fd);
            WriteResult failed = Failure(error, path);
            failed.reason += "; no copy of the file could be kept while it is written";
            return failed;
        }
    }
    Claim claim;
    claim.RestoreOnSignal(fd, copy, place.dir, place.name);
    if (const WriterHooks h = Hooks(); h.inPlace != nullptr) h.inPlace(path.c_str());

    // Room first, so that a full disk fails before the old content is touched.
    if (bytes.size() > static_cast<std::size_t>(st.st_size) &&
        fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        error = errno;
    }
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && Sync(fd) != 0) error = errno;
    const bool restored = error != 0 && PutBack(copy, fd);
    claim.Clear();
    close(copy);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 || restored) {
        RemoveCopy(place);
        RemoveEarlierCopies(whole);
        return error == 0 ? WriteResult{true, {}, {}} : Failure(error, path);
    }
    WriteResult failed = Failure(error, path);
    failed.reason += "; its earlier contents are kept in " + place.path;
    return failed;
}

}  // namespace

void SetFileCreationMask(mode_t mask) { creationMask.store(static_cast<int>(mask & 0777)); }

DeferredFolderSyncs::DeferredFolderSyncs() : outer_(deferredSyncs) { deferredSyncs = this; }

DeferredFolderSyncs::~DeferredFolderSyncs() {
    if (!finished_) Finish();
}

DeferredFolderSyncs::OnThisThread::OnThisThread(DeferredFolderSyncs& batch)
    : outer_(deferredSyncs) {
    deferredSyncs = &batch;
}

DeferredFolderSyncs::OnThisThread::~OnThisThread() { deferredSyncs = outer_; }

void DeferredFolderSyncs::Add(int folderFd, const std::string& path) {
    struct stat st {};
    if (fstat(folderFd, &st) != 0) {
        Sync(folderFd);  // cannot be told apart from the others: synced now
        return;
    }
    std::lock_guard lock(mutex_);
    for (const Folder& folder : folders_)
        if (folder.device == st.st_dev && folder.inode == st.st_ino) return;
    const int fd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        Sync(folderFd);
        return;
    }
    folders_.push_back(Folder{st.st_dev, st.st_ino, fd, path});
}

std::optional<std::vector<std::string>> DeferredFolderSyncs::NamesIn(int folderFd,
                                                                     const std::string& prefix,
                                                                     const std::string& mark) {
    struct stat st {};
    if (fstat(folderFd, &st) != 0) return ReadNames(folderFd, prefix, mark);
    std::lock_guard lock(mutex_);
    auto listing = std::find_if(listings_.begin(), listings_.end(), [&](const Listing& l) {
        return l.device == st.st_dev && l.inode == st.st_ino;
    });
    if (listing == listings_.end()) {
        auto names = ReadNames(folderFd, "", mark);
        if (!names) return std::nullopt;
        listing = listings_.insert(listings_.end(), Listing{st.st_dev, st.st_ino, *names});
    }
    std::vector<std::string> found;
    for (const std::string& name : listing->names)
        if (name.starts_with(prefix)) found.push_back(name);
    return found;
}

WriteResult DeferredFolderSyncs::Finish() {
    if (!finished_) {
        finished_ = true;
        deferredSyncs = outer_;
    }
    WriteResult result{true, {}, {}};
    std::lock_guard lock(mutex_);
    for (const Folder& folder : folders_) {
        if (Sync(folder.fd) != 0 && result.ok) {
            const std::size_t slash = folder.path.rfind('/');
            result = {false, std::strerror(errno),
                      slash == std::string::npos ? "." : folder.path.substr(0, slash)};
        }
        close(folder.fd);
    }
    folders_.clear();
    listings_.clear();
    return result;
}

void SetWriterHooks(const WriterHooks& set) {
    std::lock_guard lock(hooksMutex);
    hooks = set;
}

void CleanUpInterruptedSaves() {
    for (auto& slot : slots) {
        const int state = slot.state.load();
        if (state == 2) {
            unlinkat(slot.dir, slot.name, 0);
        } else if (state == 3 && PutBack(slot.copy, slot.target)) {
            unlinkat(slot.dir, slot.name, 0);
        }
    }
}

WriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    SaveTarget target;
    if (const WalkResult walk = WalkToSaveTarget(path, target); !walk) {
        if (walk.refusal != nullptr) return {false, walk.refusal, walk.where};
        return Failure(walk.error, walk.where);
    }
    const std::string folder = target.folder;
    const struct stat& st = target.st;
    if (target.exists) {
        if (const char* refusal = NotARegularFile(st.st_mode)) return {false, refusal, path};
        // A file this user may not write is not replaced, as the shell would
        // not write it either.
        if (faccessat(target.folderFd, target.name.c_str(), W_OK, AT_EACCESS) != 0)
            return Failure(errno, path);
    }

    // A replaced file keeps its permissions; a new one gets the usual ones for
    // a user's document.
    const mode_t mode = target.exists ? (st.st_mode & 07777) : (0666 & ~CreationMask());
    bool keptAll = true;  // owner, group and attributes
    auto fill = [&](int fd) {
        keptAll = true;
        if (target.exists && (st.st_uid != geteuid() || st.st_gid != getegid()))
            keptAll = fchown(fd, st.st_uid, st.st_gid) == 0;
        if (fchmod(fd, mode) != 0) return errno;
        if (target.exists && keptAll) {
            const int old = openat(target.folderFd, target.name.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            keptAll = CopyFileAttributes(old, target.Path().c_str(), fd) == 0;
            if (old >= 0) close(old);
        }
        if (const int error = WriteAll(fd, bytes)) return error;
        return Sync(fd) == 0 ? 0 : errno;
    };

    {
        Temporary replacement(target.folderFd, target.name);
        bool folderFailed = false;
        if (const int error = replacement.Create(fill, folderFailed)) {
            // A file this user may write in a folder the user may not: written
            // in place, as any program writing into the file would.
            const bool folderClosed = error == EACCES || error == EPERM;
            if (!(folderFailed && folderClosed && target.exists))
                return Failure(error, folderFailed ? folder : path);
            keptAll = false;
        } else if (keptAll || !target.exists) {
            if (const int error = replacement.Name(folderFailed))
                return Failure(error, folderFailed ? folder : path);
            if (const int error = replacement.Close()) return Failure(error, path);
            if (const int error = replacement.RenameTo(target.name)) return Failure(error, path);
            // Make the rename itself durable; a failure here no longer endangers data.
            SyncFolder(target);
            RemoveEarlierCopies(WholePath(target));
            RemoveStaleCopies(target);
            return {true, {}, {}};
        }
    }

    // Another user's file that this user may write: written in place, so that
    // its owner, group, mode, attributes and links stay.
    WriteResult written = WriteInPlace(target, bytes);
    if (written) RemoveStaleCopies(target);
    return written;
}

}  // namespace gc

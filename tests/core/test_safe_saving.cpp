// Saving over files a user has set up: owner, group, mode and links kept,
// write-protected files, FIFOs, devices and link loops refused, and no
// temporary file left behind when the program is stopped during a save.
//
// Root ignores permission bits, so the cases about another user run in a
// child process that has become an unprivileged user (uid and gid 65534 with
// a supplementary group made up for the test). Without root they run as the
// user running the tests where that shows the case, and are skipped where a
// second user is needed.
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "core/io/file_writer.h"
#include "core/io/path_walk.h"
#include "core/io/unfinished_save.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;
constexpr gid_t kSharedGroup = 4242;  // a group the unprivileged user belongs to

Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Runs body in a child process as the unprivileged user (member of
// kSharedGroup); returns the child's exit status, or -1 when it died.
int RunAsOtherUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        if (setgroups(1, groups) != 0 || setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0)
            _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SafeSaving : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/gc_saving_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        // The unprivileged user works in here too.
        fs::permissions(dir, fs::perms::all);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    const Bytes oldBytes = Bytes(300, 0x11);
    const Bytes newBytes = Bytes(766, 0x22);
};

TEST_F(SafeSaving, ModeIsKeptAndANewFileTakesTheUsualOne) {
    const fs::path target = dir / "mode.ico";
    WriteAll(target, oldBytes);
    chmod(target.c_str(), 0640);
    ASSERT_TRUE(WriteFileSafely(target, newBytes).ok);
    struct stat st {};
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(target), newBytes);

    SetFileCreationMask(022);
    ASSERT_TRUE(WriteFileSafely(dir / "new.ico", newBytes).ok);
    stat((dir / "new.ico").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"mode.ico", "new.ico"}));
}

TEST_F(SafeSaving, RootKeepsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file another owner needs root";
    const fs::path target = dir / "theirs.ico";
    WriteAll(target, oldBytes);
    ASSERT_EQ(chown(target.c_str(), kOtherUser, kSharedGroup), 0);
    chmod(target.c_str(), 0604);
    ASSERT_TRUE(WriteFileSafely(target, newBytes).ok);
    struct stat st {};
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kSharedGroup);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadAll(target), newBytes);
    EXPECT_EQ(Names(dir), std::set<std::string>{"theirs.ico"});
}

TEST_F(SafeSaving, AnotherUsersGroupSharedFileIsWrittenInPlace) {
    if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to set up";
    // root's file, shared with the group the unprivileged user is in, with a
    // second hard link.
    const fs::path target = dir / "shared.ico";
    WriteAll(target, oldBytes);
    ASSERT_EQ(chown(target.c_str(), 0, kSharedGroup), 0);
    chmod(target.c_str(), 0664);
    fs::create_hard_link(target, dir / "other-name.ico");
    struct stat before {};
    stat(target.c_str(), &before);

    const int status = RunAsOtherUser([&] {
        const WriteResult r = WriteFileSafely(target, newBytes);
        if (!r.ok) std::fprintf(stderr, "%s: %s\n", r.where.c_str(), r.reason.c_str());
        return r.ok ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    struct stat after {};
    stat(target.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, kSharedGroup);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadAll(target), newBytes);
    EXPECT_EQ(ReadAll(dir / "other-name.ico"), newBytes);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"other-name.ico", "shared.ico"}));
}

TEST_F(SafeSaving, WriteProtectedFilesAndUnwritableFoldersAreRefused) {
    // The user's own 0444 file in a folder the user may write.
    const fs::path own = dir / "readonly.ico";
    WriteAll(own, oldBytes);
    // A writable file in a folder the user may not write.
    const fs::path closed = dir / "closed";
    fs::create_directories(closed);
    WriteAll(closed / "in.ico", oldBytes);
    auto check = [&] {
        const WriteResult protectedFile = WriteFileSafely(own, newBytes);
        const WriteResult inClosed = WriteFileSafely(closed / "new.ico", newBytes);
        const bool ok = !protectedFile.ok && protectedFile.reason == std::strerror(EACCES) &&
                        protectedFile.where == own.string() && !inClosed.ok &&
                        inClosed.reason == std::strerror(EACCES) &&
                        inClosed.where == closed.string();
        if (!ok) {
            std::fprintf(stderr, "0444: %s (%s); closed folder: %s (%s)\n",
                         protectedFile.reason.c_str(), protectedFile.where.c_str(),
                         inClosed.reason.c_str(), inClosed.where.c_str());
        }
        return ok ? 0 : 1;
    };
    if (geteuid() == 0) {
        ASSERT_EQ(chown(own.c_str(), kOtherUser, kOtherGroup), 0);
        ASSERT_EQ(chown(closed.c_str(), 0, 0), 0);
        chmod(own.c_str(), 0444);
        chmod(closed.c_str(), 0755);
        EXPECT_EQ(RunAsOtherUser(check), 0);
    } else {
        chmod(own.c_str(), 0444);
        chmod(closed.c_str(), 0555);
        EXPECT_EQ(check(), 0);
        chmod(closed.c_str(), 0755);
    }
    EXPECT_EQ(ReadAll(own), oldBytes);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"closed", "readonly.ico"}));
    EXPECT_EQ(Names(closed), std::set<std::string>{"in.ico"});
}

TEST_F(SafeSaving, FifosDevicesAndLinkLoopsAreRefused) {
    const fs::path fifo = dir / "pipe.ico";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink("loop-b.ico", dir / "loop-a.ico");
    fs::create_symlink("loop-a.ico", dir / "loop-b.ico");
    // A device: as root a null device node of the test's own (a writer that
    // replaced devices must never get at the system's), else a link to
    // /dev/null, which this user could not replace anyway.
    const fs::path device = dir / "null.ico";
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    } else {
        fs::create_symlink("/dev/null", device);
    }
    struct Case {
        fs::path path;
        std::string reason;
    };
    const Case cases[] = {
        {fifo, "Is a named pipe (FIFO), not a regular file"},
        {device, "Is a device, not a regular file"},
        {dir / "loop-a.ico", std::strerror(ELOOP)},
    };
    for (const auto& c : cases) {
        const WriteResult r = WriteFileSafely(c.path, newBytes);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.reason, c.reason) << c.path;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a.ico"));
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(Names(dir),
              (std::set<std::string>{"loop-a.ico", "loop-b.ico", "null.ico", "pipe.ico"}));
}

// What the programs' main installs: the save under way is undone, then the
// signal ends the process.
extern "C" void EndAfterCleanUp(int sig) {
    CleanUpInterruptedSaves();
    signal(sig, SIG_DFL);
    raise(sig);
}

void InstallCleanUp() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, EndAfterCleanUp);
}

// A child saves over one file again and again, alternating two contents,
// and is stopped by a signal at a random moment. Whatever the moment the
// target is whole, and after SIGTERM or SIGINT the folder holds nothing else.
// SIGKILL cannot be answered: the temporary file has a name only from just
// before the rename, and a name it has is always of a complete copy.
TEST_F(SafeSaving, StoppedDuringSavesLeavesNoTemporaryFile) {
    const fs::path target = dir / "busy.ico";
    const Bytes a(3266, 0xAA), b(2238, 0xBB);
    WriteAll(target, a);
    std::mt19937 random(12345);
    for (const int sig : {SIGTERM, SIGINT, SIGKILL}) {
        for (int round = 0; round < 15; ++round) {
            const pid_t child = fork();
            if (child == 0) {
                InstallCleanUp();
                for (int i = 0;; ++i) WriteFileSafely(target, i % 2 ? a : b);
            }
            usleep(200 + random() % 3000);
            kill(child, sig);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig;
            EXPECT_EQ(WTERMSIG(status), sig);
            const Bytes now = ReadAll(target);
            EXPECT_TRUE(now == a || now == b) << "signal " << sig << ": " << now.size() << " bytes";
            for (const std::string& name : Names(dir)) {
                if (name == "busy.ico") continue;
                EXPECT_EQ(sig, SIGKILL) << name << " left after signal " << sig;
                const Bytes left = ReadAll(dir / name);
                EXPECT_TRUE(left == a || left == b) << name << ": " << left.size() << " bytes";
                fs::remove(dir / name);
            }
        }
    }
}

// The save of another user's file written in place, stopped while it
// writes: the hook writes part of the new bytes, as a write cut short would,
// then the signal arrives. SIGTERM and SIGINT put the earlier contents back at
// once; after SIGKILL they stand in NAME.glyphcrafter-old (or, where the
// folder cannot be written, in the cache folder), which Open finds and
// restores.
TEST_F(SafeSaving, AFileWrittenInPlaceSurvivesAnyStop) {
    if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to set up";
    const fs::path open = dir / "open";
    const fs::path closed = dir / "closed";
    const fs::path cache = dir / "cache";
    fs::create_directories(open);
    fs::create_directories(closed);
    fs::create_directories(cache);
    chmod(open.c_str(), 0777);
    chmod(closed.c_str(), 0755);  // root's: the other user may write the file only
    ASSERT_EQ(chown(cache.c_str(), kOtherUser, kOtherGroup), 0);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    struct Case {
        fs::path folder;
        int sig;  // 0: the save runs to its end
    };
    const Case cases[] = {{open, 0},       {open, SIGTERM},   {open, SIGINT},
                          {open, SIGKILL}, {closed, SIGTERM}, {closed, SIGKILL}};
    for (const Case& c : cases) {
        const fs::path target = c.folder / "shared.ico";
        WriteAll(target, oldBytes);
        ASSERT_EQ(chown(target.c_str(), 0, kSharedGroup), 0);
        chmod(target.c_str(), 0664);
        static int stopWith;
        stopWith = c.sig;
        const int status = RunAsOtherUser([&] {
            InstallCleanUp();
            WriterHooks hooks;
            hooks.inPlace = [](const char* path) {
                if (stopWith == 0) return;
                const int fd = ::open(path, O_WRONLY);
                if (write(fd, "\x22\x22\x22", 3) != 3) _exit(98);
                close(fd);
                raise(stopWith);
            };
            SetWriterHooks(hooks);
            return WriteFileSafely(target, newBytes).ok ? 0 : 1;
        });
        const std::string copy = FindUnfinishedSave(target);
        if (c.sig == 0) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(ReadAll(target), newBytes);
        } else if (c.sig != SIGKILL) {
            EXPECT_EQ(status, -1) << "signal " << c.sig;
            EXPECT_EQ(ReadAll(target), oldBytes) << "signal " << c.sig;
        }
        if (c.sig != SIGKILL) {
            EXPECT_EQ(copy, "") << c.folder << ", signal " << c.sig;
        } else {
            const fs::path expected =
                c.folder == open ? OldCopyBeside(target.string()) : OldCopyInCache(target.string());
            ASSERT_EQ(copy, expected.string());
            EXPECT_TRUE(
                expected.string().starts_with(c.folder == open ? open.string() : cache.string()));
            EXPECT_EQ(ReadAll(copy), oldBytes);
            EXPECT_NE(ReadAll(target), oldBytes);
            ASSERT_TRUE(RestoreUnfinishedSave(target, copy).ok);
            EXPECT_EQ(ReadAll(target), oldBytes);
            EXPECT_EQ(FindUnfinishedSave(target), "");
        }
        struct stat st {};
        stat(target.c_str(), &st);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_gid, kSharedGroup);
        EXPECT_EQ(Names(c.folder), std::set<std::string>{"shared.ico"}) << "signal " << c.sig;
        fs::remove(target);
    }
    EXPECT_TRUE(fs::is_empty(cache / "glyphcrafter") || !fs::exists(cache / "glyphcrafter"));
    unsetenv("XDG_CACHE_HOME");
}

// A save killed between naming its complete copy and the rename leaves that
// copy, named after the target and the writer's process; the next save of
// the same file removes the copies whose writer is gone or is a later process
// of the same id, and nothing else.
TEST_F(SafeSaving, TheNextSaveRemovesCopiesOfKilledSaves) {
    const fs::path target = dir / "busy.ico";
    WriteAll(target, oldBytes);
    const pid_t child = fork();
    if (child == 0) {
        WriterHooks hooks;
        hooks.named = [](const char*) {
            for (;;) pause();
        };
        SetWriterHooks(hooks);
        WriteFileSafely(target, newBytes);
        _exit(0);
    }
    std::string left;
    for (int i = 0; i < 500 && left.empty(); ++i) {
        for (const std::string& name : Names(dir)) {
            if (name != "busy.ico") left = name;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_EQ(left, ".busy.ico.glyphcrafter-" + std::to_string(child) + "-" +
                        left.substr(left.size() - 6));
    EXPECT_EQ(ReadAll(dir / left), newBytes);

    // Process 1 runs and started before the copies written now: its copy may
    // be of a save under way; one dated before it started is not.
    WriteAll(dir / ".busy.ico.glyphcrafter-1-abcdef", newBytes);
    WriteAll(dir / ".busy.ico.glyphcrafter-1-olderr", newBytes);
    const struct timespec times[2] = {{0, 0}, {0, 0}};
    utimensat(AT_FDCWD, (dir / ".busy.ico.glyphcrafter-1-olderr").c_str(), times, 0);
    WriteAll(dir / ".other.ico.glyphcrafter-1-abcdef", newBytes);
    WriteAll(dir / ".busy.ico.glyphcrafter-x-abcdef", newBytes);
    ASSERT_TRUE(WriteFileSafely(target, oldBytes).ok);
    EXPECT_EQ(Names(dir), (std::set<std::string>{"busy.ico", ".busy.ico.glyphcrafter-1-abcdef",
                                                 ".other.ico.glyphcrafter-1-abcdef",
                                                 ".busy.ico.glyphcrafter-x-abcdef"}));
}

// The rename is made durable: the folder is synced after it, when the folder
// already shows the new file.
TEST_F(SafeSaving, TheFolderIsSyncedAfterTheRename) {
    static fs::path target;
    static bool syncedAfterRename;
    target = dir / "synced.ico";
    syncedAfterRename = false;
    WriteAll(target, oldBytes);
    WriterHooks hooks;
    hooks.sync = [](int fd) {
        struct stat st {};
        struct stat folder {};
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) &&
            stat(target.parent_path().c_str(), &folder) == 0 && st.st_ino == folder.st_ino &&
            ReadAll(target) == Bytes(766, 0x22)) {
            syncedAfterRename = true;
        }
        return fsync(fd);
    };
    SetWriterHooks(hooks);
    const bool saved = WriteFileSafely(target, newBytes).ok;
    SetWriterHooks({});
    ASSERT_TRUE(saved);
    EXPECT_TRUE(syncedAfterRename);
}

// A batch puts the folder syncs off: each file's data is synced, the folder
// once at Finish, when it holds every file; a failing sync of it is reported
// with the folder.
TEST_F(SafeSaving, ABatchSyncsItsFolderOnceAtTheEnd) {
    static fs::path folder;
    static int folderSyncs;
    static int fileSyncs;
    static bool allThere;
    static bool failFolder;
    folder = dir;
    folderSyncs = fileSyncs = 0;
    allThere = failFolder = false;
    WriterHooks hooks;
    hooks.sync = [](int fd) {
        struct stat st {};
        struct stat dirSt {};
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && stat(folder.c_str(), &dirSt) == 0 &&
            st.st_ino == dirSt.st_ino) {
            ++folderSyncs;
            allThere = fs::exists(folder / "a.ico") && fs::exists(folder / "b.ico") &&
                       fs::exists(folder / "c.ico");
            if (failFolder) {
                errno = EIO;
                return -1;
            }
        } else {
            ++fileSyncs;
        }
        return fsync(fd);
    };
    SetWriterHooks(hooks);
    WriteResult finished;
    {
        DeferredFolderSyncs batch;
        for (const char* name : {"a.ico", "b.ico", "c.ico"})
            EXPECT_TRUE(WriteFileSafely(dir / name, newBytes).ok) << name;
        EXPECT_EQ(folderSyncs, 0);
        EXPECT_EQ(fileSyncs, 3);
        finished = batch.Finish();
    }
    EXPECT_TRUE(finished.ok);
    EXPECT_EQ(folderSyncs, 1);
    EXPECT_TRUE(allThere);

    // Without a batch the folder is synced at once again; a failing deferred
    // sync is the batch's failure.
    EXPECT_TRUE(WriteFileSafely(dir / "a.ico", oldBytes).ok);
    EXPECT_EQ(folderSyncs, 2);
    failFolder = true;
    {
        DeferredFolderSyncs batch;
        EXPECT_TRUE(WriteFileSafely(dir / "b.ico", oldBytes).ok);
        finished = batch.Finish();
    }
    SetWriterHooks({});
    EXPECT_FALSE(finished.ok);
    EXPECT_EQ(finished.where, dir.string());
    EXPECT_EQ(finished.reason, std::strerror(EIO));
}

// A link in a world-writable sticky folder is followed only when it belongs
// to the saving user or to the folder's owner, at any step of the path; the
// check does not depend on the kernel's own (fs.protected_symlinks).
TEST_F(SafeSaving, LinksPlantedInSharedFoldersAreRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "links of another user need root to set up";
    const fs::path shared = dir / "shared";
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(shared);
    fs::create_directories(elsewhere);
    WriteAll(elsewhere / "secret.txt", oldBytes);
    struct Case {
        std::string link;  // in shared, to elsewhere/secret.txt or to elsewhere
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        bool followed;
    };
    const Case cases[] = {
        {"planted.ico", kOtherUser, 0, 01777, false},
        {"own.ico", 0, 0, 01777, true},
        {"folder-owners.ico", kOtherUser, kOtherUser, 01777, true},
        {"not-sticky.ico", kOtherUser, 0, 0777, true},
        {"group-writable.ico", kOtherUser, 0, 01775, true},
        {"dir/secret.txt", kOtherUser, 0, 01777, false},  // a link to a folder on the way
    };
    for (const Case& c : cases) {
        WriteAll(elsewhere / "secret.txt", oldBytes);
        const bool viaFolder = c.link.starts_with("dir/");
        const fs::path link = shared / (viaFolder ? "dir" : c.link);
        fs::create_symlink(viaFolder ? elsewhere : elsewhere / "secret.txt", link);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        chmod(shared.c_str(), c.folderMode);
        const WriteResult r = WriteFileSafely(shared / c.link, newBytes);
        EXPECT_EQ(r.ok, c.followed) << c.link;
        EXPECT_EQ(ReadAll(elsewhere / "secret.txt"), c.followed ? newBytes : oldBytes) << c.link;
        if (!c.followed) {
            EXPECT_EQ(r.reason, kSharedFolderLinkReason) << c.link;
            EXPECT_EQ(r.where, link.string()) << c.link;
        }
        EXPECT_TRUE(fs::is_symlink(link));
        fs::remove(link);
    }
    EXPECT_EQ(Names(elsewhere), std::set<std::string>{"secret.txt"});
}

// Without /proc (chroots, small containers) the unnamed temporary file cannot
// be linked by an unprivileged user where the kernel refuses linking it by its
// descriptor (the hook stands in for such a kernel): the save makes a named
// one instead.
TEST_F(SafeSaving, SavesWorkWithoutProc) {
    if (geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    const fs::path target = dir / "noproc.ico";
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            umount2("/proc", MNT_DETACH) != 0) {
            _exit(77);
        }
        if (setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0) _exit(99);
        if (access("/proc/self/fd", F_OK) == 0) _exit(98);
        WriterHooks hooks;
        hooks.linkEmptyPath = [](int, int, const char*) {
            errno = ENOENT;
            return -1;
        };
        SetWriterHooks(hooks);
        const WriteResult r = WriteFileSafely(target, newBytes);
        if (!r.ok) std::fprintf(stderr, "%s: %s\n", r.where.c_str(), r.reason.c_str());
        _exit(r.ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(target), newBytes);
    EXPECT_EQ(Names(dir), std::set<std::string>{"noproc.ico"});
}

// Runs a shell command; its standard output.
std::string Shell(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        pclose(pipe);
    }
    return out;
}

// The access ACL and the user.* attributes stay with the file, and the mode
// bits copied back do not give the group the ACL mask's rights.
TEST_F(SafeSaving, AclsAndAttributesStay) {
    if (std::system("command -v setfacl getfacl setfattr getfattr >/dev/null") != 0)
        GTEST_SKIP() << "needs setfacl and setfattr (Debian acl and attr)";
    const fs::path target = dir / "acl.ico";
    WriteAll(target, oldBytes);
    chmod(target.c_str(), 0640);
    const std::string quoted = "'" + target.string() + "'";
    if (std::system(("setfacl -m u:65534:rw,g::r,m::rw " + quoted + " 2>/dev/null").c_str()) != 0 ||
        std::system(("setfattr -n user.note -v kept " + quoted + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "the file system here takes no ACLs or user attributes";
    }
    const std::string acl = Shell("getfacl -c " + quoted);
    ASSERT_TRUE(WriteFileSafely(target, newBytes).ok);
    EXPECT_EQ(ReadAll(target), newBytes);
    EXPECT_EQ(Shell("getfacl -c " + quoted), acl);
    EXPECT_NE(acl.find("user:nobody:rw-"), std::string::npos) << acl;
    EXPECT_NE(acl.find("group::r--"), std::string::npos) << acl;
    EXPECT_EQ(Shell("getfattr --only-values -n user.note " + quoted), "kept");
}

}  // namespace
}  // namespace gc

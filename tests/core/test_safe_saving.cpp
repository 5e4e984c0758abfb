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
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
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

    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFileSafely(dir / "new.ico", newBytes).ok);
    umask(mask);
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

}  // namespace
}  // namespace gc

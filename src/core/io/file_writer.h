// Writing a file whole and safely: the bytes go to a temporary file in the
// target's folder, are flushed to disk and then renamed over the target, so an
// existing file is never lost to a failed write.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gc {

struct WriteResult {
    bool ok = false;
    std::string reason;      // why not (the system's strerror text, or a refusal) when !ok
    std::string where = {};  // what the reason is about: the path, or its folder
    explicit operator bool() const { return ok; }
};

// Replaces path with bytes. A symbolic link is followed: the file it points to
// is replaced and the link stays; a link in a shared sticky folder that
// belongs to another user is refused (the path is walked with O_NOFOLLOW, so
// what is checked is what is opened). A replaced file keeps its mode, its
// access ACL and extended attributes, and its owner and group where this user
// may give them; another user's file that this user may write is written in
// place, with its earlier contents kept meanwhile in a copy (see
// unfinished_save.h), so that its owner, group, mode and hard links stay. A
// file this user may not write, a FIFO, a device and a symbolic-link loop are
// refused. The temporary file has no name until just before the rename where
// the file system allows; a named one is called after the target and this
// process, and the next save of the target removes those whose writer is no
// longer running. On failure nothing is left behind, the old file is as it
// was, and reason says why. A successful save removes the copy an earlier,
// unfinished save left of the file.
WriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);

// A batch of saves whose renames are made durable together: while one is
// alive on this thread (or joined by another with OnThisThread), WriteFileSafely
// still syncs each file's data but not the folder after its rename; Finish
// syncs each folder renamed into once and says whether every one of them
// reached the disk. Only then are the renames durable. The hidden copies that
// killed saves left in a folder are looked for once per batch, not once per
// save. Saves of several threads may share one batch.
class DeferredFolderSyncs {
  public:
    DeferredFolderSyncs();
    ~DeferredFolderSyncs();  // Finish, when it was not called
    DeferredFolderSyncs(const DeferredFolderSyncs&) = delete;
    DeferredFolderSyncs& operator=(const DeferredFolderSyncs&) = delete;

    // Syncs the folders and ends the deferral; the first failure, naming the
    // folder by the path of a file saved into it. Call it once the saves of
    // every thread that joined have returned.
    WriteResult Finish();

    // Puts the saves of the thread it is made on into batch, for its life.
    class OnThisThread {
      public:
        explicit OnThisThread(DeferredFolderSyncs& batch);
        ~OnThisThread();
        OnThisThread(const OnThisThread&) = delete;
        OnThisThread& operator=(const OnThisThread&) = delete;

      private:
        DeferredFolderSyncs* outer_;
    };

    // For the writer: a rename into folderFd (a file of it at path) to be synced later.
    void Add(int folderFd, const std::string& path);
    // For the writer: the names in folderFd that begin with prefix and hold
    // mark, from one reading of the folder per batch (nullopt when it cannot
    // be read).
    std::optional<std::vector<std::string>> NamesIn(int folderFd, const std::string& prefix,
                                                    const std::string& mark);

  private:
    struct Folder {
        dev_t device;
        ino_t inode;
        int fd;
        std::string path;
    };
    struct Listing {
        dev_t device;
        ino_t inode;
        std::vector<std::string> names;  // those holding the mark
    };
    std::mutex mutex_;
    std::vector<Folder> folders_;
    std::vector<Listing> listings_;
    DeferredFolderSyncs* outer_ = nullptr;
    bool finished_ = false;
};

// The file-creation mask new files are made with. Read it once in main before
// any thread starts (mode_t m = umask(0); umask(m); SetFileCreationMask(m)):
// umask cannot be read without changing it, which races with other threads
// creating files. Until it is set, the mask the kernel reports for the
// process is used, else 022.
void SetFileCreationMask(mode_t mask);

// For a program's handler of SIGINT, SIGTERM and SIGHUP: removes the named
// temporary files of saves under way and gives a file being written in place
// its earlier contents back. Async-signal-safe; the program then ends as the
// signal would have ended it.
void CleanUpInterruptedSaves();

// Seams for tests: each is called, when set, at its moment of every save.
struct WriterHooks {
    int (*sync)(int fd) = nullptr;                  // instead of fsync, for every sync
    void (*named)(const char* path) = nullptr;      // a complete copy has a name, before the rename
    void (*inPlace)(const char* target) = nullptr;  // before writing a file in place
    // instead of linking the unnamed file by its descriptor (which older
    // kernels allow only to privileged users)
    int (*linkEmptyPath)(int fd, int dir, const char* name) = nullptr;
};
void SetWriterHooks(const WriterHooks& hooks);

}  // namespace gc

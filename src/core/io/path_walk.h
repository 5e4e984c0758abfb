// Finding where a save lands without trusting names that can change: the path
// is walked one name at a time with openat and O_NOFOLLOW, each symbolic link
// read from what was actually opened and followed only when the rule that
// guards shared folders allows it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace gc {

// The refusal for a link planted in a shared folder.
inline constexpr const char* kSharedFolderLinkReason =
    "This link is in a shared folder and belongs to another user; it is not followed";

// The folder a save writes into, held open, and the file's name in it.
class SaveTarget {
  public:
    SaveTarget() = default;
    ~SaveTarget();
    SaveTarget(SaveTarget&& other) noexcept;
    SaveTarget& operator=(SaveTarget&& other) noexcept;

    int folderFd = -1;            // opened for reading where allowed, else O_PATH
    bool folderReadable = false;  // folderFd can be synced and listed
    std::string folder;           // the folder's path as walked, for messages
    std::string name;             // the file's name in the folder
    bool exists = false;          // the name is there (and is no symbolic link)
    struct stat st {};            // the file's status when it exists

    std::string Path() const { return folder == "/" ? "/" + name : folder + "/" + name; }
};

struct WalkResult {
    int error = 0;                  // errno, or 0
    const char* refusal = nullptr;  // a reason of ours instead of error
    std::string where;              // the path the failure is about
    explicit operator bool() const { return error == 0 && refusal == nullptr; }
};

// Walks path to the file a save replaces or creates. A symbolic link, at any
// step, is followed (also a dangling one, whose target the save creates)
// unless it sits in a world-writable sticky folder and belongs neither to this
// user nor to the folder's owner. ELOOP after 40 links; EISDIR for a path
// that ends in a slash or names a folder.
WalkResult WalkToSaveTarget(const std::string& path, SaveTarget& out);

}  // namespace gc

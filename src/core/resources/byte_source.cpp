/*
 * Serves bounds-checked byte ranges from memory or an open file through one interface. Read checks
 * the range and the caller's cap, then fills a new vector through the virtual ReadAt, which checks
 * the range again because it can also be called directly.
 */
#include "core/resources/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gc {

std::optional<std::vector<std::uint8_t>> ByteSource::Read(std::uint64_t offset,
                                                          std::uint64_t length,
                                                          std::uint64_t limit) const {
    // Comes before the allocation, so an oversized length reserves no memory.
    if (length > limit || !Holds(offset, length)) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!ReadAt(offset, bytes)) return std::nullopt;
    return bytes;
}

bool MemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (!Holds(offset, out.size())) return false;
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string& path) {
    if (path.empty()) return nullptr;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

FileSource::~FileSource() { close(fd_); }

bool FileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (!Holds(offset, out.size())) return false;
    std::size_t done = 0;
    while (done < out.size()) {
        // pread may return fewer bytes than asked, hence the loop; it leaves the file position
        // alone, so concurrent reads don't disturb each other.
        const ssize_t n =
            pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or the file shrank under us
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace gc

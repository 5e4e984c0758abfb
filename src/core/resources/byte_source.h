// Bytes read on demand from a file (with pread) or from memory, for the parsers
// that look at a few ranges of a possibly large file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gc {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Fills out from offset; false when the range is not wholly inside the
    // source or the read fails.
    virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

    // True when [offset, offset + length) lies inside the source.
    bool Holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= Size() && length <= Size() - offset;
    }
    // The length bytes at offset, or nothing when they are not all there or
    // length is above limit.
    std::optional<std::vector<std::uint8_t>> Read(std::uint64_t offset, std::uint64_t length,
                                                  std::uint64_t limit) const;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

  private:
    std::span<const std::uint8_t> bytes_;
};

class FileSource final : public ByteSource {
  public:
    // Opens a regular file for reading (never blocks on a FIFO or device);
    // nothing when path names no regular file or cannot be opened.
    static std::unique_ptr<FileSource> Open(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

  private:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

}  // namespace gc

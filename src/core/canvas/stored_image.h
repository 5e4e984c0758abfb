// One image of an icon or cursor file as it is stored: its 16-byte directory
// entry and its bytes (a bitmap image with its mask, or a PNG image). What a
// document keeps of an opened file to write it again unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace gc {

struct StoredIconImage {
    // Width, height, colour count, reserved, planes (hotspot X in a cursor),
    // bit count (hotspot Y), then the size and offset fields, which are
    // written anew wherever the image is put in a file.
    std::array<std::uint8_t, 16> entry{};
    std::vector<std::uint8_t> data;

    // The directory's size, where 0 stands for 256.
    int Width() const { return entry[0] == 0 ? 256 : entry[0]; }
    int Height() const { return entry[1] == 0 ? 256 : entry[1]; }
    friend bool operator==(const StoredIconImage&, const StoredIconImage&) = default;
};

// A list of stored images that copies share instead of duplicating: the
// document's states in the undo history all point at the one list an open
// made. Read-only; assigning a new list replaces it whole.
class SharedStoredImages {
  public:
    SharedStoredImages() = default;
    SharedStoredImages(std::vector<StoredIconImage> images)  // NOLINT: a list converts
        : images_(images.empty()
                      ? nullptr
                      : std::make_shared<const std::vector<StoredIconImage>>(std::move(images))) {}

    const std::vector<StoredIconImage>& List() const { return images_ ? *images_ : Empty(); }
    // begin and end make it a range, so that it converts to a span.
    auto begin() const { return List().begin(); }
    auto end() const { return List().end(); }
    std::size_t size() const { return List().size(); }
    bool empty() const { return List().empty(); }
    const StoredIconImage* data() const { return List().data(); }
    void clear() { images_.reset(); }

    friend bool operator==(const SharedStoredImages& a, const SharedStoredImages& b) {
        return a.images_ == b.images_ || a.List() == b.List();
    }

  private:
    static const std::vector<StoredIconImage>& Empty() {
        static const std::vector<StoredIconImage> none;
        return none;
    }
    std::shared_ptr<const std::vector<StoredIconImage>> images_;
};

}  // namespace gc

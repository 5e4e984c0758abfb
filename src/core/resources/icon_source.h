// The icons a file carries, each as a 32 by 32 picture: the images of an icon
// or cursor file (one icon per image), or the icon groups of a Windows
// executable or library (PE32, PE32+ or 16-bit NE; one icon per group).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/resources/byte_source.h"
#include "core/resources/exe_resources.h"

namespace gc {

enum class IconSourceKind { None, IconFile, Pe, Ne };

// One icon as it is drawn into a cell: TransparentKey where the icon is
// transparent, the key with the colour XORed in where it inverts the screen.
struct IconPicture {
    Canvas canvas;
    // Which pixels invert the screen (1 per pixel, row-major from the top),
    // for drawing the icon over something other than the key.
    std::vector<std::uint8_t> inverting;
    int width = 0;  // of the image chosen, by its own header
    int height = 0;
    int bitCount = 0;
};

class IconSource {
  public:
    IconSource() = default;
    // Reads what the file is by its content. A file that is no regular file,
    // cannot be read or carries no icons gives Count() 0.
    static IconSource Open(const std::string& path);
    // The same over bytes in memory, which must outlive the source.
    static IconSource FromBytes(std::span<const std::uint8_t> bytes);

    IconSourceKind Kind() const { return kind_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // A name for icon index: the group's resource name, or "#" and the image's
    // position in an icon file.
    std::string Name(int index) const;
    // Icon index, from the image nearest 32 by 32 that decodes; nothing when
    // index is out of range, no image of it decodes, or the file's decode
    // budget is spent. Each distinct image (by its offset and length) is
    // decoded at most once per source, whichever icons name it, and all the
    // decoding one source does keeps within one budget (a few tens of
    // milliseconds and megabytes for any file). Safe to call from several
    // threads at once.
    std::optional<IconPicture> Picture(int index) const;

  private:
    struct Item {
        std::string name;
        ResourceRange range;  // the image of an icon file, or the group's data
    };
    struct Decoded;  // the images decoded so far and the budget left
    static IconSource Build(std::shared_ptr<ByteSource> file);
    // The image's picture; spent is set when the budget refused it.
    std::optional<IconPicture> Decode(const ResourceRange& image, bool& spent) const;

    std::shared_ptr<ByteSource> file_;
    IconSourceKind kind_ = IconSourceKind::None;
    std::vector<Item> items_;
    ExecutableIcons exe_;
    std::shared_ptr<Decoded> decoded_;
};

// The group's images in the order they are tried: nearest to 32 by 32 first
// (0 counts as 256), then larger, then deeper, then earlier.
std::vector<std::size_t> IconGroupOrder(std::span<const IconGroupEntry> entries);

}  // namespace gc

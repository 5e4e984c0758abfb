// The desktop's clipboard as the Edit commands use it: one picture out (other
// programs read it as PNG or BMP) and one picture in, whoever put it there.
#pragma once

#include "core/raster/surface.h"

namespace gc::ui {

class Clipboard {
  public:
    virtual ~Clipboard() = default;

    // Puts picture on the clipboard, replacing what was there; transparent
    // pixels go out in the key colour like any other.
    virtual void PutPicture(const raster::Surface& picture);

    enum class Found { Nothing, Picture, Unreadable };
    struct Taken {
        Found found = Found::Nothing;
        // At most 32 by 32: the top-left part of the clipboard's picture. A
        // pixel with alpha below 128 is the transparent key; other pixels
        // keep their colour (un-premultiplied).
        raster::Surface picture;
    };
    // The picture on the clipboard: Nothing when it holds none, Unreadable
    // when it offers one that cannot be decoded (too large, damaged).
    virtual Taken TakePicture();
};

}  // namespace gc::ui

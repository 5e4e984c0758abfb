// The picture the effect window tests work on: blocks of graded colour
// between transparent ones, so that every effect has something to shake,
// tint, shrink or turn.
#pragma once

#include "core/canvas/canvas.h"

namespace gc::test {

inline const raster::Rect kWhole{0, 0, kCanvasSide, kCanvasSide};

inline Canvas EffectsSample() {
    Canvas canvas = MakeCanvas();
    for (int y = 0; y < kCanvasSide; ++y)
        for (int x = 0; x < kCanvasSide; ++x)
            if ((x / 3 + y / 2) % 4 != 0) canvas.SetPixel(x, y, raster::Rgb(8 * x, 200, 7 * y));
    return canvas;
}

}  // namespace gc::test

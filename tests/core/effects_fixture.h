// A canvas whose every pixel tells where it came from, for the effects that
// move pixels: pixel (x, y) is RGB(x, y, 7), so a moved pixel names its source.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/canvas/canvas.h"

namespace gc::test {

constexpr raster::Colour Code(int x, int y) { return raster::Rgb(x, y, 7); }

inline Canvas CodedCanvas() {
    Canvas canvas = MakeCanvas();
    for (int y = 0; y < kCanvasSide; ++y)
        for (int x = 0; x < kCanvasSide; ++x) canvas.SetPixel(x, y, Code(x, y));
    return canvas;
}

// Passes when every pixel (x, y) of canvas is expected(x, y); names the first
// pixels that differ.
inline ::testing::AssertionResult EveryPixel(
    const Canvas& canvas, const std::function<raster::Colour(int, int)>& expected) {
    int wrong = 0;
    auto result = ::testing::AssertionFailure();
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const raster::Colour want = raster::Rgb24(expected(x, y));
            const raster::Colour got = canvas.GetPixel(x, y);
            if (got == want) continue;
            if (++wrong <= 5)
                result << "pixel " << x << "," << y << " is " << std::hex << got << " not " << want
                       << std::dec << "\n";
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return result << wrong << " pixels differ";
}

}  // namespace gc::test

// The set-up the pointer tool tests share: an editor with a black canvas, white
// on the left button and red on the right, driven by PointerTools through a
// RecordingHost on a grid of CellPixels grid pixels per image cell.
#pragma once

#include <gtest/gtest.h>

#include "core/canvas/editor.h"
#include "core/tools/pointer_tools.h"
#include "test_tools_host.h"

namespace gc::test {

inline constexpr raster::Colour kWhite = 0xFFFFFF;
inline constexpr raster::Colour kBlack = 0x000000;
inline constexpr raster::Colour kRed = 0x0000FF;

template <int CellPixels>
class ToolsFixture : public ::testing::Test {
  protected:
    static constexpr int kGrid = 32 * CellPixels;

    // Centre of a cell in grid pixels.
    static double At(int cell) { return cell * CellPixels + CellPixels / 2; }

    ToolsFixture() : tools(editor, host) {
        editor.document.canvas.Fill(kBlack);
        editor.LeftColour = kWhite;
        editor.RightColour = kRed;
    }

    Editor editor;
    RecordingHost host;
    PointerTools tools;
};

}  // namespace gc::test

// The pointer state machine and the freehand tools on the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ascii_picture.h"
#include "core/tools/freehand.h"
#include "tools_fixture.h"

namespace gc {
namespace {

using raster::Colour;
using test::Crop;
using test::kBlack;
using test::kRed;
using test::kWhite;
using test::Looks;

// Sends presses, moves, releases, spray ticks and Escape to the pointer tools and checks the
// canvas, the undo and drag state, and the calls the recording host received. The tool is set in
// the options before each press. Positions are in grid pixels, ten to a cell, and become cells of
// a 32 by 32 picture. A press opens a drag, moves continue it, and a release or Escape ends it.
// The brush stamp, the spray burst and the conversion to cells are also called directly, without a
// drag.
constexpr Colour kGreen = 0x00FF00;

// 10 grid pixels per image cell.
class PointerTest : public test::ToolsFixture<10> {
  protected:
    // Seeds run 1, 2, 3 and so on. The value is returned before the increment, so nextSeed shows
    // the seed that the next request will get and a test can reproduce a burst.
    PointerTest() {
        tools.SetSeedSource([this] { return nextSeed++; });
    }
    void Click(ToolKind tool, int cx, int cy, unsigned button = kButtonLeft) {
        editor.options.CurrentTool = tool;
        tools.Press(button, At(cx), At(cy), kGrid);
        tools.Release(button, At(cx), At(cy), kGrid);
    }
    // Pixels of the canvas around (cx, cy): 16 by 16 from (cx - 8, cy - 8).
    raster::Surface Around(int cx, int cy) const {
        return Crop(editor.document.canvas, cx - 8, cy - 8, 16, 16);
    }

    std::uint64_t nextSeed = 1;
};

TEST_F(PointerTest, OnlyLeftAndRightButtonsDoAnything) {
    editor.options.CurrentTool = ToolKind::ToolPencil;
    const raster::Surface before = editor.document.canvas;
    for (unsigned button : {kButtonMiddle, kButtonOther, kButtonNone}) {
        EXPECT_TRUE(tools.Press(button, At(4), At(4), kGrid).IsEmpty());
        EXPECT_TRUE(tools.Release(button, At(4), At(4), kGrid).IsEmpty());
    }
    EXPECT_FALSE(editor.document.Modified);
    EXPECT_FALSE(editor.document.UndoAvailable());
    EXPECT_EQ(editor.document.canvas, before);
    // timerCalls counts switching off as well as on, so zero means the host was not asked about
    // the timer at all.
    EXPECT_EQ(host.timerCalls, 0);
}

TEST_F(PointerTest, EveryPressSetsModifiedAndTakesTheUndoImageBeforeTheToolActs) {
    for (int t = 0; t <= 11; ++t) {
        SCOPED_TRACE(t);
        editor.document.Modified = false;
        editor.document.canvas.SetPixel(t, 20, kGreen);  // a different image for every tool
        const raster::Surface before = editor.document.canvas;
        Click(static_cast<ToolKind>(t), 3, 3);
        EXPECT_TRUE(editor.document.Modified);
        EXPECT_TRUE(editor.document.UndoAvailable());
        ASSERT_TRUE(editor.document.UndoImage().has_value());
        EXPECT_EQ(*editor.document.UndoImage(), before);
        EXPECT_FALSE(editor.drag.DragSnapshot.has_value());  // the release deletes it
    }
}

// A cell is the floor of position * 32 / gridSide, held within plus and minus 1 << 24. Flooring
// matters left of the picture: -0.01 gives -0.001 and so cell -1, where truncation would give cell
// 0, inside the picture.
TEST_F(PointerTest, PointerPositionsBecomeCellsByTheGridScale) {
    struct Case {
        double position;
        int gridSide;
        int cell;
    };
    // The scale follows the grid side: 63.99 * 32 / 64 is 31.995, cell 31, and 5000 * 32 / 2048 is
    // 78.125, cell 78.
    const Case cases[] = {
        {0.0, 320, 0},
        {9.99, 320, 0},
        {10.0, 320, 1},
        {319.9, 320, 31},
        {-0.01, 320, -1},
        {-10.0, 320, -1},
        {-10.01, 320, -2},
        {320.0, 320, 32},
        {63.99, 64, 31},
        {2.0, 64, 1},
        {5000.0, 2048, 78},
        {1e300, 320, 1 << 24},
        {-1e300, 320, -(1 << 24)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointerCell(c.position, c.gridSide), c.cell)
            << c.position << " on " << c.gridSide;
    EXPECT_LT(PointerCell(std::nan(""), 320), -1000);
    EXPECT_LT(PointerCell(-std::numeric_limits<double>::infinity(), 320), -1000);
}

// Each pencil event paints just its own cell, so going from column 3 to 10 to 20 leaves three
// separate pixels in the right button's colour.
TEST_F(PointerTest, PencilPaintsTheButtonColourAndMovesAreNotJoined) {
    editor.options.CurrentTool = ToolKind::ToolPencil;
    tools.Press(kButtonRight, At(3), At(3), kGrid);
    tools.Move(kButtonRight, At(10), At(3), kGrid);
    tools.Move(kButtonRight, At(20), At(3), kGrid);
    tools.Release(kButtonRight, At(20), At(3), kGrid);
    EXPECT_TRUE(Looks(
        Crop(editor.document.canvas, 0, 2, 24, 3),
        // clang-format off
        {"........................",
         "...r......r.........r...",
         "........................"}));
    // clang-format on
}

// The button argument is a mask. Left and right together match neither button alone, so nothing is
// painted even though a left drag is open.
TEST_F(PointerTest, MovesWithNoSingleButtonShowTheStatusAndPaintNothing) {
    editor.options.CurrentTool = ToolKind::ToolPencil;
    tools.Press(kButtonLeft, At(1), At(1), kGrid);
    const raster::Surface afterPress = editor.document.canvas;
    tools.Move(kButtonLeft | kButtonRight, At(5), At(5), kGrid);
    tools.Move(kButtonNone, At(6), At(6), kGrid);
    tools.Move(kButtonMiddle, At(7), At(7), kGrid);
    EXPECT_EQ(editor.document.canvas, afterPress);
    EXPECT_EQ(host.readouts, 3);
    EXPECT_EQ(host.cursors.size(), 3u);  // the cursor is chosen first on every move
}

TEST_F(PointerTest, PointerFarOutsideDuringADragIsClipped) {
    editor.options.CurrentTool = ToolKind::ToolPencil;
    tools.Press(kButtonLeft, At(1), At(1), kGrid);
    const raster::Surface afterPress = editor.document.canvas;
    const double far[] = {-1e12,  1e12,         1e300,
                          -1e300, std::nan(""), std::numeric_limits<double>::infinity()};
    for (double x : far)
        for (double y : far) tools.Move(kButtonLeft, x, y, kGrid);
    tools.Release(kButtonLeft, 1e12, -1e12, kGrid);
    EXPECT_EQ(editor.document.canvas, afterPress);

    // A brush stamp hanging over the edge paints its visible part.
    editor.options.CurrentTool = ToolKind::ToolBrush;
    editor.options.BrushShape = 3;
    tools.Press(kButtonLeft, At(20), At(20), kGrid);
    // -25 / 10 is -2.5, which floors to -3. Shape 3 reaches three cells past its centre, so 0, 0
    // is the only pixel left on the picture.
    tools.Move(kButtonLeft, -25.0, -25.0, kGrid);  // cell -3, -3: covers -7 to 0
    tools.Release(kButtonLeft, -25.0, -25.0, kGrid);
    EXPECT_EQ(editor.document.canvas.GetPixel(0, 0), kWhite);
    EXPECT_EQ(editor.document.canvas.GetPixel(1, 0), kBlack);
}

TEST_F(PointerTest, EraserSquareIsCentredOnTheCellAndClipped) {
    editor.LeftColour = TransparentKey;
    // The square reaches one cell right of and below the pressed cell. What lies before row and
    // column 0 is cut off, which leaves 2 by 2.
    Click(ToolKind::ToolEraser, 0, 0);
    // clang-format off
    EXPECT_TRUE(Looks(Crop(editor.document.canvas, 0, 0, 4, 4), {"kk..",
                                                                 "kk..",
                                                                 "....",
                                                                 "...."}));
    // clang-format on

    editor.document.canvas.Fill(kBlack);
    editor.options.EraserSize = 3;  // side 10: cells cx - 5 to cx + 4
    Click(ToolKind::ToolEraser, 10, 10);
    // 10 * 10 cells with nothing clipped, since the square runs from 5 to 14 on both axes. The
    // pixels below test two opposite corners and a cell just outside each.
    EXPECT_EQ(test::CountColour(editor.document.canvas, TransparentKey), 100);
    EXPECT_EQ(editor.document.canvas.GetPixel(5, 5), TransparentKey);
    EXPECT_EQ(editor.document.canvas.GetPixel(14, 14), TransparentKey);
    EXPECT_EQ(editor.document.canvas.GetPixel(15, 14), kBlack);
    EXPECT_EQ(editor.document.canvas.GetPixel(4, 5), kBlack);
}

TEST_F(PointerTest, BrushShapeNineAtTenTenPaintsEightPixels) {
    editor.options.BrushShape = 9;
    // The crop starts at 2, 2, so picture column 4 is canvas column 6 and the line runs from 6, 6
    // to 13, 13.
    Click(ToolKind::ToolBrush, 10, 10);
    // clang-format off
    EXPECT_TRUE(Looks(Around(10, 10), {"................",
                                       "................",
                                       "................",
                                       "................",
                                       "....#...........",
                                       ".....#..........",
                                       "......#.........",
                                       ".......#........",
                                       "........#.......",
                                       ".........#......",
                                       "..........#.....",
                                       "...........#....",
                                       "................",
                                       "................",
                                       "................",
                                       "................"}));
    // clang-format on
}

TEST_F(PointerTest, BrushStampsCoverTheirBoxes) {
    struct Stamp {
        int left, top, right, bottom;  // painted cells, inclusive, for a stamp at 10,10
        int pixels;                    // -1: not checked (discs)
    };
    // The index is the brush shape. An even side cannot be centred: shape 3 covers 6 to 13, four
    // cells before 10 and three after. Shapes 6 to 11 have only as many pixels as their side is
    // long, and 6 to 8 sit one or two rows lower than 9 to 11.
    const Stamp stamps[12] = {
        {6, 6, 12, 12, -1}, {8, 8, 11, 11, -1}, {10, 10, 10, 10, 1}, {6, 6, 13, 13, 64},
        {7, 7, 11, 11, 25}, {9, 9, 10, 10, 4},  {6, 7, 13, 14, 8},   {7, 9, 11, 13, 5},
        {9, 10, 10, 11, 2}, {6, 6, 13, 13, 8},  {7, 7, 11, 11, 5},   {9, 9, 10, 10, 2},
    };
    for (int shape = 0; shape < 12; ++shape) {
        SCOPED_TRACE(shape);
        raster::Surface s(32, 32);
        DrawBrushStamp(s, shape, 10, 10, kWhite);
        // Starts as an inverted box, so a shape that paints nothing fails the comparisons below.
        int left = 99, top = 99, right = -1, bottom = -1, pixels = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (s.GetPixel(x, y) == kWhite) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    ++pixels;
                }
        const Stamp& e = stamps[shape];
        EXPECT_EQ(left, e.left);
        EXPECT_EQ(top, e.top);
        EXPECT_EQ(right, e.right);
        EXPECT_EQ(bottom, e.bottom);
        if (e.pixels >= 0) {
            EXPECT_EQ(pixels, e.pixels);
        }
    }
    raster::Surface s(32, 32);
    DrawBrushStamp(s, 12, 10, 10, kWhite);
    DrawBrushStamp(s, -1, 10, 10, kWhite);
    EXPECT_EQ(test::CountColour(s, kWhite), 0);
}

TEST_F(PointerTest, FillTakesTheConnectedAreaOfThePressedColour) {
    for (int y = 0; y < 32; ++y) editor.document.canvas.SetPixel(8, y, kGreen);  // a wall
    Click(ToolKind::ToolFill, 2, 2, kButtonRight);
    // The wall at column 8 runs the full height, so the fill stays in columns 0 to 7, which is 256
    // pixels. A gap would let it through to 9, 2.
    EXPECT_EQ(test::CountColour(editor.document.canvas, kRed), 8 * 32);
    EXPECT_EQ(editor.document.canvas.GetPixel(9, 2), kBlack);

    // On its own colour: unchanged.
    const raster::Surface before = editor.document.canvas;
    Click(ToolKind::ToolFill, 2, 2, kButtonRight);
    EXPECT_EQ(editor.document.canvas, before);
}

TEST_F(PointerTest, PickerLeftShowsTheColourRightIsSilent) {
    editor.document.canvas.SetPixel(4, 4, TransparentKey);
    editor.document.canvas.SetPixel(5, 5, kGreen);
    Click(ToolKind::ToolPicker, 4, 4, kButtonLeft);
    EXPECT_EQ(editor.LeftColour, TransparentKey);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "8438015");
    EXPECT_GE(host.colourChanges, 1);

    Click(ToolKind::ToolPicker, 5, 5, kButtonRight);
    EXPECT_EQ(editor.RightColour, kGreen);
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(PointerTest, PickerMovesPickWithoutAMessageInsideTheImageOnly) {
    editor.options.CurrentTool = ToolKind::ToolPicker;
    editor.document.canvas.SetPixel(6, 6, kGreen);
    editor.document.canvas.SetPixel(31, 31, kRed);
    tools.Press(kButtonLeft, At(0), At(0), kGrid);
    tools.Move(kButtonLeft, At(6), At(6), kGrid);
    EXPECT_EQ(editor.LeftColour, kGreen);
    // Column 32 is the first past the picture, and -0.5 floors to row -1. Both moves must leave
    // the green picked at 6, 6 in place.
    tools.Move(kButtonLeft, At(32), At(6), kGrid);
    tools.Move(kButtonLeft, At(6), -0.5, kGrid);
    EXPECT_EQ(editor.LeftColour, kGreen);
    tools.Move(kButtonLeft, At(31), At(31), kGrid);
    EXPECT_EQ(editor.LeftColour, kRed);
    EXPECT_EQ(host.messages.size(), 1u);  // only the press asked
}

// The dialog gets the cell, not the grid position. The recording host draws no text, so the undo
// image checked at the end comes from the press itself.
TEST_F(PointerTest, TextPressHandsTheCellAndButtonColourToTheDialog) {
    Click(ToolKind::ToolText, 5, 7, kButtonRight);
    ASSERT_EQ(host.textDialogs.size(), 1u);
    EXPECT_EQ(host.textDialogs[0].offX, 5);
    EXPECT_EQ(host.textDialogs[0].offY, 7);
    EXPECT_EQ(host.textDialogs[0].colour, kRed);
    EXPECT_TRUE(editor.document.UndoAvailable());
}

// ---- Spray -----------------------------------------------------------------

TEST(SprayBurst, PointsStayWithinTheRadiusAndTheSeedDecides) {
    // Greatest distance from the centre for sizes 0, 1 and 2. Around 32 on a 64-pixel surface the
    // widest burst covers 20 to 44, so the edge cuts nothing off.
    const int limits[] = {4, 8, 12};
    for (int size = 0; size < 3; ++size) {
        SCOPED_TRACE(size);
        int farthest = 0;  // in the larger of the two axis distances
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            raster::Surface s(64, 64);
            SprayBurst(s, 32, 32, size, kWhite, seed);
            const int painted = test::CountColour(s, kWhite);
            EXPECT_GE(painted, 1);
            // The upper limit is 10, 20 or 30 points by size. Points that fall on the same cell
            // count once, hence a range instead of an exact number.
            EXPECT_LE(painted, 10 * size + 10);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    if (s.GetPixel(x, y) == kWhite) {
                        // Rounding a point to a cell can shift it by half a cell on each axis,
                        // 0.707 diagonally; 0.71 allows for this.
                        EXPECT_LE(std::hypot(x - 32, y - 32), limits[size] + 0.71);
                        farthest = std::max({farthest, std::abs(x - 32), std::abs(y - 32)});
                    }
        }
        EXPECT_EQ(farthest, limits[size]);  // the whole radius is used
    }
    raster::Surface a(32, 32), b(32, 32), c(32, 32);
    SprayBurst(a, 16, 16, 2, kWhite, 7);
    SprayBurst(b, 16, 16, 2, kWhite, 7);
    SprayBurst(c, 16, 16, 2, kWhite, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(PointerTest, SprayRunsTheTimerAndTicksAtTheLastCell) {
    editor.options.CurrentTool = ToolKind::ToolSpray;
    tools.Press(kButtonRight, At(5), At(5), kGrid);
    EXPECT_TRUE(host.sprayTimer);
    EXPECT_EQ(editor.drag.SprayButton, kButtonRight);
    // The move shifts the anchor, which is where the next timer burst goes, since a tick brings no
    // position of its own.
    tools.Move(kButtonRight, At(20), At(20), kGrid);
    EXPECT_EQ(editor.drag.AnchorX, 20);
    EXPECT_EQ(editor.drag.AnchorY, 20);

    // A tick bursts around the anchor in the right colour; each burst is reseeded.
    raster::Surface expected = editor.document.canvas;
    // This has to run before the tick, while nextSeed is still the seed that SprayTick will draw.
    // The copy already holds what the press and the move painted.
    SprayBurst(expected, 20, 20, 0, kRed, nextSeed);
    // 20 - 12 = 8 and 20 + 12 + 1 = 33. The rectangle uses the largest radius although size 0
    // reaches only 4, and it is not clipped to the 32-cell picture.
    EXPECT_EQ(tools.SprayTick(), (raster::Rect{8, 8, 33, 33}));  // the reach of a burst
    EXPECT_EQ(editor.document.canvas, expected);

    tools.Release(kButtonRight, At(20), At(20), kGrid);
    EXPECT_FALSE(host.sprayTimer);
}

TEST_F(PointerTest, EscapeStopsTheSprayAndTheReleasePaintsNothingMore) {
    editor.options.CurrentTool = ToolKind::ToolSpray;
    tools.Press(kButtonLeft, At(5), At(5), kGrid);
    tools.Escape();
    EXPECT_FALSE(host.sprayTimer);
    const raster::Surface afterEscape = editor.document.canvas;
    const auto cursors = host.cursors.size();
    // The button can still be held after Escape, so moves and a release keep arriving until the
    // user lets go.
    tools.Move(kButtonLeft, At(20), At(20), kGrid);
    tools.Move(kButtonNone, At(21), At(21), kGrid);
    tools.Release(kButtonLeft, At(20), At(20), kGrid);
    EXPECT_EQ(editor.document.canvas, afterEscape);
    EXPECT_EQ(host.cursors.size(), cursors);  // moves after Escape are ignored entirely
    EXPECT_EQ(host.readouts, 0);

    // The next press starts afresh.
    tools.Press(kButtonLeft, At(25), At(25), kGrid);
    // The press must lower this flag; left up, it would carry the cancelled state into the new
    // drag.
    EXPECT_FALSE(editor.drag.CancelDrag);
    EXPECT_TRUE(host.sprayTimer);
}

}  // namespace
}  // namespace gc

// Choosing tools, the option panels' hit tests and marks, the grid cursor, and
// the text stamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ascii_picture.h"
#include "core/canvas/editor.h"
#include "core/tools/text_stamp.h"
#include "core/tools/tool_options.h"
#include "test_tools_host.h"

namespace gc {
namespace {

// Checks the option side of the tools without a pointer drag, calling functions on a plain Editor
// or surface. ChooseTool sets the current tool, drops the selection for every kind but 0 and
// returns the area to repaint. A panel press turns a position into an option number, as OptionAt
// does, and stores it; MarkedOption reads it back and OptionMarkBox gives its box. For picTool9
// the current tool decides which field is used, so the tool must be chosen before the press. The
// last tests stamp glyph bitmaps and read typed offsets.
TEST(ChooseTool, SetsTheToolShowsItsPanelAndDropsTheSelectionExceptForSelect) {
    const OptionPanel panels[12] = {
        OptionPanel::None,     OptionPanel::picTool1, OptionPanel::None,     OptionPanel::None,
        OptionPanel::None,     OptionPanel::picTool5, OptionPanel::picTool6, OptionPanel::None,
        OptionPanel::picTool8, OptionPanel::picTool9, OptionPanel::picTool9, OptionPanel::picTool9,
    };
    for (int t = 0; t < 12; ++t) {
        SCOPED_TRACE(t);
        Editor editor;
        editor.selection.HasSelection = true;
        editor.selection.SelLeft = 2, editor.selection.SelRight = 6;
        editor.selection.SelTop = 1, editor.selection.SelBottom = 3;
        const auto tool = static_cast<ToolKind>(t);
        // The outline's cells go back to the caller to repaint.
        const raster::Rect outline = t == 0 ? raster::Rect{} : raster::Rect{2, 1, 6, 3};
        EXPECT_EQ(ChooseTool(editor.options, editor.selection, tool), outline);
        EXPECT_EQ(editor.options.CurrentTool, tool);
        EXPECT_EQ(PanelForTool(tool), panels[t]);
        EXPECT_EQ(editor.selection.HasSelection, t == 0);
    }
}

TEST(OptionPanels, HitTestsUseFloatingPointBands) {
    struct Case {
        OptionPanel panel;
        double x, y;
        int value;
    };
    // On picTool5 the number is row * 3 + column: 14, 40 lies in column 1 and row 2, giving 7. The
    // bands of picTool8 and picTool9 must stay fractional. With whole bands of 12 and 21, y 12
    // would fall in row 1 instead of 0, and y 42 in row 2 instead of 1.
    const Case cases[] = {
        // picTool1: bands of 16.
        {OptionPanel::picTool1, 5, 0, 0},
        {OptionPanel::picTool1, 5, 15.9, 0},
        {OptionPanel::picTool1, 5, 16, 1},
        {OptionPanel::picTool1, 5, 63, 3},
        // picTool5: columns of 13, rows of 16.
        {OptionPanel::picTool5, 12.9, 0, 0},
        {OptionPanel::picTool5, 13, 0, 1},
        {OptionPanel::picTool5, 26, 0, 2},
        {OptionPanel::picTool5, 38, 63, 11},
        {OptionPanel::picTool5, 14, 40, 7},
        // picTool6: y > h / 2 chooses the bottom; x <= w / 2 the left.
        {OptionPanel::picTool6, 19, 32, 0},
        {OptionPanel::picTool6, 20, 32, 1},
        {OptionPanel::picTool6, 19.5, 0, 0},
        {OptionPanel::picTool6, 0, 32.01, 2},
        {OptionPanel::picTool6, 38, 63, 2},
        // picTool8: bands of 12.8.
        {OptionPanel::picTool8, 5, 12, 0},
        {OptionPanel::picTool8, 5, 13, 1},
        {OptionPanel::picTool8, 5, 51, 3},
        {OptionPanel::picTool8, 5, 52, 4},
        // picTool9: bands of 21.33.
        {OptionPanel::picTool9, 5, 21, 0},
        {OptionPanel::picTool9, 5, 22, 1},
        {OptionPanel::picTool9, 5, 42, 1},
        {OptionPanel::picTool9, 5, 43, 2},
        // On or past the edges: the nearest option, never one out of range.
        {OptionPanel::picTool1, 5, 64, 3},
        {OptionPanel::picTool1, 5, -3, 0},
        {OptionPanel::picTool5, 500, 500, 11},
        {OptionPanel::picTool8, 5, 1e300, 4},
        {OptionPanel::picTool9, 5, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Positions past an edge are held to the panel's first or last option, and NaN gives 0. The
    // limit has to come before any conversion to int, since 1e300 does not fit in one.
    for (const Case& c : cases)
        EXPECT_EQ(OptionAt(c.panel, c.x, c.y, kOptionPanelWidth, kOptionPanelHeight), c.value)
            << static_cast<int>(c.panel) << " at " << c.x << "," << c.y;
}

TEST(OptionPanels, LeftButtonOnlyExceptTheFillStylePanel) {
    Editor editor;
    editor.options.CurrentTool = ToolKind::ToolRectangle;
    for (OptionPanel panel : {OptionPanel::picTool1, OptionPanel::picTool5, OptionPanel::picTool6,
                              OptionPanel::picTool8}) {
        for (unsigned button : {kButtonRight, kButtonMiddle, kButtonOther})
            EXPECT_FALSE(PressOptionPanel(editor.options, panel, button, 30, 60).has_value());
        // 30, 60 hits the last option of each panel: 60 / 16 is row 3, 30 / 13 is column 2 so 3 *
        // 3 + 2 = 11, 60 is below the middle at 32, and 60 / 12.8 is row 4.
        EXPECT_EQ(PressOptionPanel(editor.options, panel, kButtonLeft, 30, 60),
                  OptionAt(panel, 30, 60, 39, 64));
    }
    EXPECT_EQ(editor.options.EraserSize, 3);
    EXPECT_EQ(editor.options.BrushShape, 11);
    EXPECT_EQ(editor.options.SpraySize, 2);
    EXPECT_EQ(editor.options.LineWidth, 4);

    // Here the right and middle buttons count as well. 30 / 21.33 gives row 1 and 60 / 21.33 row
    // 2, stored as the rectangle's style because that tool is current.
    EXPECT_EQ(PressOptionPanel(editor.options, OptionPanel::picTool9, kButtonRight, 5, 30), 1);
    EXPECT_EQ(editor.options.RectFillStyle, 1);
    EXPECT_EQ(PressOptionPanel(editor.options, OptionPanel::picTool9, kButtonMiddle, 5, 60), 2);
    EXPECT_EQ(editor.options.RectFillStyle, 2);
}

TEST(OptionPanels, EachShapeToolKeepsItsOwnFillStyleAndTheMarkFollows) {
    Editor editor;
    ChooseTool(editor.options, editor.selection, ToolKind::ToolRectangle);
    PressOptionPanel(editor.options, OptionPanel::picTool9, kButtonLeft, 5, 50);
    EXPECT_EQ(MarkedOption(editor.options, OptionPanel::picTool9), 2);
    ChooseTool(editor.options, editor.selection, ToolKind::ToolEllipse);
    // The ellipse has its own field, still 0, so the mark moves back to row 0 without a press.
    EXPECT_EQ(MarkedOption(editor.options, OptionPanel::picTool9), 0);
    PressOptionPanel(editor.options, OptionPanel::picTool9, kButtonLeft, 5, 30);
    ChooseTool(editor.options, editor.selection, ToolKind::ToolRoundRect);
    EXPECT_EQ(MarkedOption(editor.options, OptionPanel::picTool9), 0);
    EXPECT_EQ(editor.options.RectFillStyle, 2);
    EXPECT_EQ(editor.options.EllipseFillStyle, 1);
    EXPECT_EQ(editor.options.RoundRectFillStyle, 0);

    // With another tool the panel stores nothing and marks row 0.
    ChooseTool(editor.options, editor.selection, ToolKind::ToolPencil);
    EXPECT_EQ(PressOptionPanel(editor.options, OptionPanel::picTool9, kButtonLeft, 5, 50), 2);
    EXPECT_EQ(MarkedOption(editor.options, OptionPanel::picTool9), 0);
    EXPECT_EQ(editor.options.RectFillStyle, 2);
    EXPECT_EQ(editor.options.EllipseFillStyle, 1);
    EXPECT_EQ(editor.options.RoundRectFillStyle, 0);
}

TEST(OptionPanels, MarkBoxes) {
    const double w = kOptionPanelWidth, h = kOptionPanelHeight;
    // Boxes are left, top, right, bottom. Option 7 on the next line is column 7 % 3 = 1 and row 7
    // / 3 = 2, the reverse of the hit test.
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool1, 2, w, h), (MarkBox{0, 32, 39, 48}));
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool5, 7, w, h), (MarkBox{13, 32, 26, 48}));
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool6, 0, w, h), (MarkBox{0, 0, 19.5, 32}));
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool6, 1, w, h), (MarkBox{19.5, 0, 39, 32}));
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool6, 2, w, h), (MarkBox{0, 32, 39, 64}));
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool8, 4, w, h), (MarkBox{0, 51.2, 39, 64}));
    // 128.0 / 3 is two thirds of 64, about 42.67; an integer division would give 42 and miss the
    // band's edge.
    EXPECT_EQ(OptionMarkBox(OptionPanel::picTool9, 2, w, h), (MarkBox{0, 128.0 / 3, 39, 64}));
}

TEST(OptionPanels, StartUpPressesChooseOptionZeroAndKeepTheFillStyles) {
    Editor editor;
    // Every value starts away from 0, so the zeros below can only come from the start-up presses,
    // and a fill style reset to 0 would show.
    editor.options.EraserSize = 2, editor.options.BrushShape = 5, editor.options.SpraySize = 1,
    editor.options.LineWidth = 3;
    editor.options.RectFillStyle = 1, editor.options.EllipseFillStyle = 2,
    editor.options.RoundRectFillStyle = 1;
    StartupOptionPresses(editor.options);
    EXPECT_EQ(editor.options.EraserSize, 0);
    EXPECT_EQ(editor.options.BrushShape, 0);
    EXPECT_EQ(editor.options.SpraySize, 0);
    EXPECT_EQ(editor.options.LineWidth, 0);
    EXPECT_EQ(editor.options.RectFillStyle, 1);
    EXPECT_EQ(editor.options.EllipseFillStyle, 2);
    EXPECT_EQ(editor.options.RoundRectFillStyle, 1);
}

TEST(GridCursor, ByToolAndTheMoveArrowOverTheSelection) {
    constexpr int kGrid = 320;  // 10 grid pixels a cell
    Editor editor;
    // Indexed by the ToolKind value; kinds 7 to 11 share cursor 0 with kind 0.
    const int expected[12] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0};
    for (int t = 0; t < 12; ++t) {
        editor.options.CurrentTool = static_cast<ToolKind>(t);
        EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 30, 30, kGrid), expected[t]) << t;
    }
    editor.options.CurrentTool = ToolKind::ToolSelect;
    editor.selection.HasSelection = true;
    editor.selection.SelLeft = editor.selection.SelTop = 2;  // shown at 20,20 to 40,40
    editor.selection.SelRight = editor.selection.SelBottom = 4;
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 30, 30, kGrid), kCursorMove);
    // The pointer is rounded to a whole grid pixel before the comparison. The left edge at 20
    // counts as inside and the right edge at 40 does not, so 39.4 becomes 39 and is in, while 39.5
    // becomes 40 and is out.
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 39.4, 20, kGrid), kCursorMove);
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 39.5, 20, kGrid),
              kCursorCrosshair);  // rounds to 40
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 19.5, 20, kGrid),
              kCursorMove);  // rounds to 20
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 30, 19.4, kGrid), kCursorCrosshair);
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, -1e300, 1e300, kGrid),
              kCursorCrosshair);
    // While the selection is still being drawn there is nothing to move yet, so the crosshair
    // stays even inside it.
    editor.selection.DrawingSelection = true;
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 30, 30, kGrid), kCursorCrosshair);
    editor.selection.DrawingSelection = false;
    editor.options.CurrentTool = ToolKind::ToolPencil;
    EXPECT_EQ(GridCursorAt(editor.options, editor.selection, 30, 30, kGrid), kCursorPencil);
}

// ---- Text stamp ------------------------------------------------------------

TEST(TextStamp, GlyphPixelsTakeExactlyTheColourAndAreClipped) {
    // clang-format off
    const raster::MonoBitmap glyphs = test::MonoFrom({"#.#",
                                                      ".#.",
                                                      "#.#"});
    // clang-format on
    struct Case {
        std::int64_t offX, offY;
        test::Picture picture;  // the top-left 5 by 4 of a 32 by 32 surface
    };
    // The offset is where the bitmap's top-left corner lands. At -1, -1 the centre pixel falls on
    // 0, 0 and the lower right one on 1, 1; the other three are cut off. At -3 all three columns
    // are off the picture.
    const Case cases[] = {
        // clang-format off
        {1, 1, {".....",
                ".k.k.",
                "..k..",
                ".k.k."}},
        {-1, -1, {"k....",
                  ".k...",
                  ".....",
                  "....."}},
        {-3, 0, {".....",
                 ".....",
                 ".....",
                 "....."}},
        // clang-format on
    };
    for (const Case& c : cases) {
        raster::Surface s(32, 32);
        StampGlyphs(s, glyphs, c.offX, c.offY, TransparentKey);
        EXPECT_TRUE(test::Looks(test::Crop(s, 0, 0, 5, 4), c.picture)) << c.offX << "," << c.offY;
    }

    // At the far edge: only what lands on the picture.
    raster::Surface s(32, 32);
    // Bitmap pixels 0, 0 and 1, 1 land on 30, 30 and 31, 31, and the rest need column or row 32.
    // The count of 2 below shows that nothing wrapped round to another edge.
    StampGlyphs(s, glyphs, 30, 30, 0xFFFFFF);
    // clang-format off
    EXPECT_TRUE(test::Looks(test::Crop(s, 29, 29, 3, 3), {"...",
                                                          ".#.",
                                                          "..#"}));
    // clang-format on
    EXPECT_EQ(test::CountColour(s, 0xFFFFFF), 2);
}

TEST(TextStamp, HugeOffsetsChangeNothing) {
    // clang-format off
    const raster::MonoBitmap glyphs = test::MonoFrom({"##",
                                                      "##"});
    // clang-format on
    const std::int64_t far[] = {std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max(),
                                std::int64_t{1} << 31,
                                -(std::int64_t{1} << 31),
                                32,
                                -2};
    // 32 and -2 are the nearest offsets at which a 2 by 2 bitmap misses the surface. At the 64-bit
    // maximum, adding a pixel index would overflow, and cutting the value to 32 bits would turn it
    // into -1, back at the picture.
    for (std::int64_t x : far)
        for (std::int64_t y : far) {
            raster::Surface s(32, 32);
            StampGlyphs(s, glyphs, x, y, 0xFFFFFF);
            EXPECT_EQ(test::CountColour(s, 0xFFFFFF), 0) << x << "," << y;
        }
    raster::Surface s(32, 32);
    StampGlyphs(s, raster::MonoBitmap(), 0, 0, 0xFFFFFF);
    EXPECT_EQ(test::CountColour(s, 0xFFFFFF), 0);
}

TEST(TextStamp, TypedOffsetsAreReadAsLeadingNumbersAndRefusedWhenTooLarge) {
    EXPECT_EQ(TypedTextOffset("-3", 9), -3);
    EXPECT_EQ(TypedTextOffset("abc", 9), 0);
    EXPECT_EQ(TypedTextOffset("", 9), 0);
    // Reading stops at the first character that does not continue the whole number, so 4.5 gives
    // 4. Text without a leading number gives 0, not the second argument.
    EXPECT_EQ(TypedTextOffset("4.5", 9), 4);
    // The second argument is the value kept when the number is too large: 99999999999 is beyond
    // the 32-bit range, so 9 stays.
    EXPECT_EQ(TypedTextOffset("99999999999", 9), 9);
    EXPECT_EQ(TypedTextOffset("-99999999999", -2), -2);
}

}  // namespace
}  // namespace gc

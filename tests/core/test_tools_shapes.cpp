// Lines and the rectangle-type figures dragged out on the grid.
#include <gtest/gtest.h>

#include "ascii_picture.h"
#include "core/raster/ops.h"
#include "core/tools/shapes.h"
#include "tools_fixture.h"

namespace gc {
namespace {

using test::Crop;
using test::kBlack;
using test::kRed;
using test::kWhite;
using test::Looks;

// 2 grid pixels per image cell.
class FigureTest : public test::ToolsFixture<2> {
  protected:
    void Drag(ToolKind tool, int x0, int y0, int x1, int y1, unsigned button = kButtonLeft) {
        editor.options.CurrentTool = tool;
        tools.Press(button, At(x0), At(y0), kGrid);
        tools.Move(button, At(x1), At(y1), kGrid);
        tools.Release(button, At(x1), At(y1), kGrid);
    }
    // The top-left 8 by 8 cells.
    raster::Surface Corner() const { return Crop(editor.document.canvas, 0, 0, 8, 8); }
};

TEST_F(FigureTest, RectangleCornerRule) {
    struct Case {
        int x0, y0, x1, y1;
        test::Picture picture;
    };
    const Case cases[] = {
        {2,
         2,
         5,
         5,
         // clang-format off
         {"........",
          "........",
          "..####..",
          "..#..#..",
          "..#..#..",
          "..####..",
          "........",
          "........"}},
        // clang-format on
        {5,
         5,
         2,
         2,
         // clang-format off
         {"........",
          "........",
          "..###...",
          "..#.#...",
          "..###...",
          "........",
          "........",
          "........"}},
        // clang-format on
        {2,
         5,
         5,
         2,
         // clang-format off
         {"........",
          "........",
          "..####..",
          "..#..#..",
          "..####..",
          "........",
          "........",
          "........"}},
        // clang-format on
        {3,
         3,
         3,
         3,
         // clang-format off
         {"........",
          "........",
          "........",
          "...#....",
          "........",
          "........",
          "........",
          "........"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        editor.document.canvas.Fill(kBlack);
        Drag(ToolKind::ToolRectangle, c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(Looks(Corner(), c.picture));
    }
}

TEST_F(FigureTest, FillStylesChooseTheirPensAndBrushes) {
    // Style 1 outlines in the left colour and fills in the right, whichever button.
    editor.options.RectFillStyle = 1;
    Drag(ToolKind::ToolRectangle, 1, 1, 5, 4, kButtonRight);
    // clang-format off
    EXPECT_TRUE(Looks(Corner(), {"........",
                                 ".#####..",
                                 ".#rrr#..",
                                 ".#rrr#..",
                                 ".#####..",
                                 "........",
                                 "........",
                                 "........"}));
    // clang-format on

    // Style 2 fills in the right colour without outline (the null pen leaves
    // the last column and row of the box out, as the platform does).
    editor.document.canvas.Fill(kBlack);
    editor.options.RectFillStyle = 2;
    Drag(ToolKind::ToolRectangle, 1, 1, 5, 4, kButtonLeft);
    // clang-format off
    EXPECT_TRUE(Looks(Corner(), {"........",
                                 ".rrrr...",
                                 ".rrrr...",
                                 ".rrrr...",
                                 "........",
                                 "........",
                                 "........",
                                 "........"}));
    // clang-format on

    // Style 0 outlines in the dragging button's colour and leaves the inside.
    editor.document.canvas.Fill(kBlack);
    editor.options.EllipseFillStyle = 0;
    Drag(ToolKind::ToolEllipse, 1, 1, 3, 3, kButtonRight);
    // clang-format off
    EXPECT_TRUE(Looks(Corner(), {"........",
                                 "..r.....",
                                 ".r.r....",
                                 "..r.....",
                                 "........",
                                 "........",
                                 "........",
                                 "........"}));
    // clang-format on
}

TEST_F(FigureTest, RubberBandIsRedrawnFromTheSnapshotAndTheReleaseMatchesTheLastMove) {
    editor.document.canvas.SetPixel(20, 20, kRed);
    editor.options.CurrentTool = ToolKind::ToolRectangle;
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    tools.Move(kButtonLeft, At(25), At(25), kGrid);
    EXPECT_EQ(editor.document.canvas.GetPixel(25, 25), kWhite);  // part of the image while dragged
    tools.Move(kButtonLeft, At(4), At(4), kGrid);
    const raster::Surface shown = editor.document.canvas;
    EXPECT_EQ(editor.document.canvas.GetPixel(25, 25), kBlack);  // no trace of the earlier position
    EXPECT_EQ(editor.document.canvas.GetPixel(20, 20), kRed);
    tools.Release(kButtonLeft, At(4), At(4), kGrid);
    EXPECT_EQ(editor.document.canvas, shown);
    EXPECT_FALSE(editor.drag.DragSnapshot.has_value());
}

TEST_F(FigureTest, EscapeDuringAShapeRestoresTheImageAndTheReleaseDrawsNothing) {
    editor.document.canvas.SetPixel(1, 1, kRed);
    const raster::Surface before = editor.document.canvas;
    editor.options.CurrentTool = ToolKind::ToolEllipse;
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    tools.Move(kButtonLeft, At(12), At(12), kGrid);
    ASSERT_NE(editor.document.canvas, before);
    tools.Escape();
    EXPECT_EQ(editor.document.canvas, before);
    tools.Move(kButtonLeft, At(20), At(20), kGrid);
    tools.Release(kButtonLeft, At(20), At(20), kGrid);
    EXPECT_EQ(editor.document.canvas, before);
    EXPECT_FALSE(editor.drag.DragSnapshot.has_value());
    ASSERT_TRUE(editor.document.RestoreBackup());
    EXPECT_EQ(editor.document.canvas, before);
}

TEST_F(FigureTest, LineWidthsAndTheEndCell) {
    Drag(ToolKind::ToolLine, 0, 5, 10, 5);
    EXPECT_TRUE(Looks(Crop(editor.document.canvas, 0, 4, 12, 3),
                      // clang-format off
                      {"............",
                       "###########.",
                       "............"}));
    // clang-format on

    // LineWidth 2: a 3-pixel pen (rows 4 to 6), and the end cell set.
    editor.document.canvas.Fill(kBlack);
    editor.options.LineWidth = 2;
    Drag(ToolKind::ToolLine, 2, 5, 10, 5, kButtonRight);
    for (int y = 2; y <= 8; ++y)
        EXPECT_EQ(editor.document.canvas.GetPixel(6, y), y >= 4 && y <= 6 ? kRed : kBlack) << y;
    EXPECT_EQ(editor.document.canvas.GetPixel(10, 5), kRed);
    EXPECT_EQ(editor.document.canvas.GetPixel(13, 5), kBlack);

    // A line released on its own press cell sets that one pixel, whatever the width.
    for (std::uint8_t width : {0, 4}) {
        editor.document.canvas.Fill(kBlack);
        editor.options.LineWidth = width;
        Drag(ToolKind::ToolLine, 6, 6, 6, 6);
        EXPECT_EQ(editor.document.canvas.GetPixel(6, 6), kWhite);
        if (width == 0) {
            EXPECT_EQ(test::CountColour(editor.document.canvas, kWhite), 1);
        }
    }
}

TEST_F(FigureTest, RoundRectangleHasTenByTenCorners) {
    // Smaller than its corner: the same pixels as the ellipse in that box.
    raster::Surface round(32, 32), ellipse(32, 32);
    DrawFigure(round, round, ToolKind::ToolRoundRect, 2, 2, 8, 7, {kWhite, kWhite, kRed}, 0, 1);
    DrawFigure(ellipse, ellipse, ToolKind::ToolEllipse, 2, 2, 8, 7, {kWhite, kWhite, kRed}, 0, 1);
    EXPECT_EQ(round, ellipse);

    // Larger: straight sides with rounded corners.
    raster::Surface big(32, 32);
    DrawFigure(big, big, ToolKind::ToolRoundRect, 0, 0, 19, 19, {kWhite, kWhite, kRed}, 0, 0);
    EXPECT_EQ(big.GetPixel(10, 0), kWhite);
    EXPECT_EQ(big.GetPixel(0, 10), kWhite);
    EXPECT_EQ(big.GetPixel(0, 0), kBlack);
    EXPECT_EQ(big.GetPixel(1, 1), kBlack);
    EXPECT_EQ(big.GetPixel(19, 19), kBlack);
}

TEST_F(FigureTest, ADragFarOutsideTheGridIsClipped) {
    editor.options.CurrentTool = ToolKind::ToolLine;
    tools.Press(kButtonLeft, At(4), At(4), kGrid);
    tools.Move(kButtonLeft, 1e15, 1e15, kGrid);
    tools.Move(kButtonLeft, -1e300, 3.0, kGrid);
    tools.Release(kButtonLeft, -1e300, 3.0, kGrid);
    // Towards a cell millions to the left: row 4 from the anchor to the edge.
    // clang-format off
    EXPECT_TRUE(Looks(Crop(editor.document.canvas, 0, 3, 6, 3), {"......",
                                                                 "#####.",
                                                                 "......"}));
    // clang-format on
    EXPECT_EQ(test::CountColour(editor.document.canvas, kWhite), 5);

    for (ToolKind tool :
         {ToolKind::ToolRectangle, ToolKind::ToolEllipse, ToolKind::ToolRoundRect}) {
        editor.document.canvas.Fill(kBlack);
        editor.options.CurrentTool = tool;
        tools.Press(kButtonLeft, At(4), At(4), kGrid);
        tools.Release(kButtonLeft, -1e9, 1e9, kGrid);
        EXPECT_EQ(editor.document.canvas.GetPixel(4, 5), kBlack) << static_cast<int>(tool);
    }
}

TEST_F(FigureTest, FigureBoxCoversAnchorThroughPointerOrPointerThroughTheCellBeforeTheAnchor) {
    EXPECT_EQ(FigureBox(2, 2, 5, 5), (raster::Rect{2, 2, 6, 6}));
    EXPECT_EQ(FigureBox(5, 5, 2, 2), (raster::Rect{5, 5, 2, 2}));
    EXPECT_EQ(FigureBox(2, 5, 5, 2), (raster::Rect{2, 5, 6, 2}));
    EXPECT_EQ(FigureBox(3, 3, 3, 3), (raster::Rect{3, 3, 4, 4}));
}

}  // namespace
}  // namespace gc

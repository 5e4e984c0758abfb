// The selection tool's phases on the grid, the block move, Escape, and the
// pixel work of Delete, Cut, Copy and Paste through the edit path.
#include <gtest/gtest.h>

#include "ascii_picture.h"
#include "core/canvas/edit.h"
#include "core/tools/selection_edits.h"
#include "core/tools/tool_options.h"
#include "tools_fixture.h"

namespace gc {
namespace {

using raster::Rect;
using test::Crop;
using test::Looks;

// 10 grid pixels per image cell; the canvas is black with a few marks.
class SelectionTest : public test::ToolsFixture<10> {
  protected:
    SelectionTest() { editor.options.CurrentTool = ToolKind::ToolSelect; }

    // Press on one cell, move to another, release there.
    void Drag(int fromX, int fromY, int toX, int toY, unsigned button = kButtonLeft) {
        tools.Press(button, At(fromX), At(fromY), kGrid);
        tools.Move(button, At(toX), At(toY), kGrid);
        tools.Release(button, At(toX), At(toY), kGrid);
    }
    void Select(int left, int top, int right, int bottom) {
        Drag(left, top, right - 1, bottom - 1);
    }
    // The top-left 8 by 8 cells of the canvas.
    raster::Surface Corner() const { return Crop(editor.document.canvas, 0, 0, 8, 8); }
    // A 2 by 2 block at 2,2 of white, red / green, blue.
    void PaintBlock() {
        Canvas& c = editor.document.canvas;
        c.SetPixel(2, 2, 0xFFFFFF);
        c.SetPixel(3, 2, 0x0000FF);
        c.SetPixel(2, 3, 0x00FF00);
        c.SetPixel(3, 3, 0xFF0000);
    }
};

TEST_F(SelectionTest, TheCornerRuleAndTheClampToTheImage) {
    struct Case {
        int fromX, fromY, toX, toY;
        bool has;
        Rect cells;
    };
    const Case cases[] = {
        {2, 2, 5, 5, true, {2, 2, 6, 6}},          // right and down: press through release cell
        {5, 5, 2, 2, true, {2, 2, 5, 5}},          // left and up: release through the cell before
        {7, 9, 7, 9, true, {7, 9, 8, 10}},         // a click: the one cell
        {5, 2, 2, 6, true, {2, 2, 5, 7}},          // mixed directions
        {30, 30, 40, 45, true, {30, 30, 32, 32}},  // past the right and bottom edge
        {3, 3, -5, -2, true, {0, 0, 3, 3}},        // past the left and top edge
        {0, 4, -3, 6, false, {0, 0, 0, 0}},        // from column 0 leftwards: nothing inside
        {4, 0, 6, -1, false, {0, 0, 0, 0}},        // from row 0 upwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fromX << "," << c.fromY << " to " << c.toX << "," << c.toY);
        editor.selection.DestroyMask();
        Drag(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(editor.selection.HasSelection, c.has);
        EXPECT_EQ(editor.selection.Cells(), c.cells);
        EXPECT_FALSE(editor.selection.DrawingSelection);
        EXPECT_FALSE(editor.selection.MovingSelection);
    }
}

TEST_F(SelectionTest, WhileDraggingTheFarCornerFollowsAndTheOutlineCellsAreRepainted) {
    Select(10, 10, 14, 14);
    EXPECT_EQ(tools.Press(kButtonLeft, At(2), At(2), kGrid),
              (Rect{10, 10, 14, 14}));  // the old outline goes
    EXPECT_FALSE(editor.selection.HasSelection);
    EXPECT_TRUE(editor.selection.DrawingSelection);
    EXPECT_EQ(tools.Move(kButtonLeft, At(5), At(4), kGrid), (Rect{2, 2, 6, 5}));
    EXPECT_TRUE(editor.selection.HasSelection);
    EXPECT_EQ(editor.selection.Cells(), (Rect{2, 2, 6, 5}));
    EXPECT_EQ(tools.Move(kButtonLeft, At(3), At(7), kGrid),
              (Rect{2, 2, 6, 8}));  // old and new outline
    tools.Release(kButtonLeft, At(3), At(7), kGrid);
    EXPECT_EQ(editor.selection.Cells(), (Rect{2, 2, 4, 8}));
}

TEST_F(SelectionTest, MovingABlockLeavesItsOldPlaceTransparent) {
    PaintBlock();
    Select(2, 2, 4, 4);
    // Grab the top-left cell and drag it to 5,4; the move shows the block there.
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    EXPECT_TRUE(editor.selection.MovingSelection);
    const Rect changed = tools.Move(kButtonLeft, At(5), At(4), kGrid);
    const test::Picture moved = {
        "........",  //
        "........",  //
        "..kk....",  //
        "..kk....",  //
        ".....#r.",  //
        ".....gb.",  //
        "........",  //
        "........",
    };
    EXPECT_TRUE(Looks(Corner(), moved));
    EXPECT_EQ(changed, (Rect{2, 2, 7, 6}));  // the old place and the new
    tools.Release(kButtonLeft, At(5), At(4), kGrid);
    EXPECT_TRUE(Looks(Corner(), moved));
    EXPECT_FALSE(editor.selection.HasSelection);
    EXPECT_FALSE(editor.selection.MovingSelection);
    EXPECT_FALSE(editor.drag.DragSnapshot.has_value());
    // The press took the undo image: Undo brings back the block at 2,2.
    ASSERT_TRUE(editor.document.RestoreBackup());
    EXPECT_EQ(editor.document.canvas.GetPixel(2, 2), 0xFFFFFFu);
}

TEST_F(SelectionTest, AMoveByTheGrabbedCellAndBackToTheSameCellChangesNothing) {
    PaintBlock();
    const raster::Surface before = editor.document.canvas;
    Select(2, 2, 4, 4);
    Drag(3, 3, 3, 3);  // grabbed by its bottom-right cell, released there
    EXPECT_EQ(editor.document.canvas, before);
    EXPECT_FALSE(editor.selection.HasSelection);

    Select(2, 2, 4, 4);
    Drag(3, 3, 7, 5);  // the grabbed cell keeps under the pointer
    EXPECT_EQ(editor.document.canvas.GetPixel(7, 5), 0xFF0000u);
    EXPECT_EQ(editor.document.canvas.GetPixel(6, 4), 0xFFFFFFu);
}

TEST_F(SelectionTest, ABlockDraggedPartlyOffTheGridLosesWhatLiesOutside) {
    PaintBlock();
    Select(2, 2, 4, 4);
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    tools.Move(kButtonLeft, At(31), At(-1), kGrid);
    const raster::Surface shown = editor.document.canvas;
    EXPECT_EQ(shown.GetPixel(31, 0), 0x00FF00u);  // only the bottom-left pixel shows
    tools.Release(kButtonLeft, At(31), At(-1), kGrid);
    EXPECT_EQ(editor.document.canvas, shown);  // the release leaves what the move showed
    // Back from the edge, nothing of the lost part returns.
    Select(31, 0, 32, 1);
    Drag(31, 0, 10, 10);
    EXPECT_EQ(test::CountColour(editor.document.canvas, 0xFFFFFF), 0);
    EXPECT_EQ(editor.document.canvas.GetPixel(10, 10), 0x00FF00u);
}

TEST_F(SelectionTest, ARightButtonMoveIsFinishedLikeALeftOne) {
    PaintBlock();
    Select(2, 2, 4, 4);
    Drag(2, 2, 6, 6, kButtonRight);
    EXPECT_EQ(editor.document.canvas.GetPixel(6, 6), 0xFFFFFFu);
    EXPECT_EQ(editor.document.canvas.GetPixel(2, 2), TransparentKey);
    EXPECT_FALSE(editor.selection.MovingSelection);
    EXPECT_FALSE(editor.drag.DragSnapshot.has_value());
}

TEST_F(SelectionTest, EscapeInEachState) {
    // Selected: the selection and its outline go at once.
    Select(2, 2, 5, 5);
    EXPECT_EQ(tools.Escape(), (Rect{2, 2, 5, 5}));
    EXPECT_FALSE(editor.selection.HasSelection);

    // Dragging a new one: no selection, and the release makes none.
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    tools.Move(kButtonLeft, At(6), At(6), kGrid);
    tools.Escape();
    tools.Move(kButtonLeft, At(8), At(8), kGrid);
    tools.Release(kButtonLeft, At(8), At(8), kGrid);
    EXPECT_FALSE(editor.selection.HasSelection);
    EXPECT_FALSE(editor.selection.DrawingSelection);

    // Moving: the block stays where the last move drew it.
    PaintBlock();
    Select(2, 2, 4, 4);
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    tools.Move(kButtonLeft, At(5), At(5), kGrid);
    const raster::Surface shown = editor.document.canvas;
    tools.Escape();
    tools.Move(kButtonLeft, At(9), At(9), kGrid);
    tools.Release(kButtonLeft, At(9), At(9), kGrid);
    EXPECT_EQ(editor.document.canvas, shown);
    EXPECT_FALSE(editor.selection.HasSelection);
    EXPECT_FALSE(editor.drag.DragSnapshot.has_value());

    // None: nothing happens.
    const raster::Surface before = editor.document.canvas;
    tools.Escape();
    EXPECT_EQ(editor.document.canvas, before);
    EXPECT_FALSE(editor.selection.HasSelection);
}

TEST_F(SelectionTest, TheMoveCursorShowsOverTheSelectionOnly) {
    Select(2, 2, 5, 5);
    host.cursors.clear();
    tools.Move(kButtonNone, At(3), At(3), kGrid);
    tools.Move(kButtonNone, 50, 50, kGrid);    // the first pixel of cell 5: outside
    tools.Move(kButtonNone, 49.4, 20, kGrid);  // rounds to 49: inside
    EXPECT_EQ(host.cursors, (std::vector<int>{kCursorMove, kCursorCrosshair, kCursorMove}));
}

TEST_F(SelectionTest, DragsInProgressHoldTheEditCommandsBack) {
    EXPECT_FALSE(DragInProgress(editor.drag, editor.selection));
    tools.Press(kButtonLeft, At(2), At(2), kGrid);
    EXPECT_TRUE(DragInProgress(editor.drag, editor.selection));  // a new selection
    tools.Release(kButtonLeft, At(4), At(4), kGrid);
    EXPECT_FALSE(DragInProgress(editor.drag, editor.selection));
    tools.Press(kButtonLeft, At(3), At(3), kGrid);
    EXPECT_TRUE(DragInProgress(editor.drag, editor.selection));  // a move
    tools.Escape();
    EXPECT_FALSE(
        DragInProgress(editor.drag, editor.selection));  // its release changes nothing more
    tools.Release(kButtonLeft, At(3), At(3), kGrid);
    editor.options.CurrentTool = ToolKind::ToolRectangle;
    tools.Press(kButtonLeft, At(3), At(3), kGrid);
    EXPECT_TRUE(DragInProgress(editor.drag, editor.selection));  // a figure
    tools.Release(kButtonLeft, At(3), At(3), kGrid);
    EXPECT_FALSE(DragInProgress(editor.drag, editor.selection));
}

// ---- Delete, Cut, Copy and Paste -------------------------------------------

TEST_F(SelectionTest, DeleteAndCutClearTheSelectionOrTheImageWithAnUndoStep) {
    PaintBlock();
    Select(3, 2, 5, 4);
    editor.document.Modified = false;
    const raster::Surface before = editor.document.canvas;
    const Rect changed =
        ApplyEdit(editor.document, SelectionOrCanvas(editor.selection), UndoStep::Take, ClearToKey);
    EXPECT_EQ(changed, (Rect{3, 2, 5, 4}));
    EXPECT_TRUE(Looks(Crop(editor.document.canvas, 0, 0, 6, 5), {"......",  //
                                                                 "......",  //
                                                                 "..#kk.",  //
                                                                 "..gkk.",  //
                                                                 "......"}));
    EXPECT_TRUE(editor.document.Modified);
    EXPECT_TRUE(editor.selection.HasSelection);  // the selection stays
    ASSERT_TRUE(editor.document.UndoImage().has_value());
    EXPECT_EQ(*editor.document.UndoImage(), before);

    editor.selection.DestroyMask();
    ApplyEdit(editor.document, SelectionOrCanvas(editor.selection), UndoStep::Take, ClearToKey);
    EXPECT_EQ(editor.document.canvas, MakeCanvas());
}

TEST_F(SelectionTest, CopyTakesTheSelectedCellsOrTheWholeImage) {
    PaintBlock();
    editor.document.canvas.SetPixel(4, 4, TransparentKey);
    Select(2, 2, 6, 6);
    EXPECT_TRUE(Looks(CopiedPixels(editor.document.canvas, editor.selection), {"#r..",  //
                                                                               "gb..",  //
                                                                               "..k.",  //
                                                                               "...."}));
    editor.selection.DestroyMask();
    EXPECT_EQ(CopiedPixels(editor.document.canvas, editor.selection), editor.document.canvas);
}

TEST_F(SelectionTest, PasteLandsAtTheTopLeftCutOffAt32) {
    // clang-format off
    const raster::Surface small = test::SurfaceFrom({"#r",
                                                     "gk"});
    // clang-format on
    EXPECT_EQ(PasteArea(small), (Rect{0, 0, 2, 2}));
    Select(10, 10, 12, 12);  // ignored
    ApplyEdit(editor.document, PasteArea(small), UndoStep::Take, PastePicture(small));
    // clang-format off
    EXPECT_TRUE(Looks(Crop(editor.document.canvas, 0, 0, 3, 3), {"#r.",
                                                                 "gk.",
                                                                 "..."}));
    // clang-format on

    raster::Surface large(40, 35);
    large.Fill(0x00FF00);
    EXPECT_EQ(PasteArea(large), kWholeCanvas);
    ApplyEdit(editor.document, PasteArea(large), UndoStep::Take, PastePicture(large));
    EXPECT_EQ(test::CountColour(editor.document.canvas, 0x00FF00), 32 * 32);
}

TEST(EditPath, SnapshotChangeModifiedAndTheChangedCells) {
    Document document;
    int calls = 0;
    Rect seen;
    const auto change = [&](Canvas& canvas, const Rect& area) {
        ++calls;
        seen = area;
        raster::FillRect(canvas, area, 0);
    };
    EXPECT_EQ(ApplyEdit(document, {-4, 30, 3, 40}, UndoStep::Skip, change), (Rect{0, 30, 3, 32}));
    EXPECT_EQ(seen, (Rect{0, 30, 3, 32}));
    EXPECT_TRUE(document.Modified);
    EXPECT_FALSE(document.UndoAvailable());  // Skip takes none

    const Canvas before = document.canvas;
    EXPECT_EQ(ApplyEdit(document, kWholeCanvas, UndoStep::Take, change), kWholeCanvas);
    EXPECT_EQ(*document.UndoImage(), before);
    EXPECT_EQ(ApplyEdit(document, {40, 40, 50, 50}, UndoStep::Skip, change), Rect{});
    EXPECT_EQ(calls, 3);

    // Undo puts the snapshot back and counts as a change; then nothing is left.
    document.Modified = false;
    EXPECT_EQ(UndoEdit(document), kWholeCanvas);
    EXPECT_EQ(document.canvas, before);
    EXPECT_TRUE(document.Modified);
    document.Modified = false;
    EXPECT_EQ(UndoEdit(document), Rect{});
    EXPECT_FALSE(document.Modified);
}

}  // namespace
}  // namespace gc

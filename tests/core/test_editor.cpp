/*
 * Checks the image's memory layout, its header record, colour splitting and the editor's starting
 * state with its undo. The layout tests compare raw bytes, because row order and channel order
 * cannot be seen through GetPixel. Undo holds one saved image: CreateBackup must come before the
 * change it is to protect, and RestoreBackup uses the saved image up.
 */
#include <gtest/gtest.h>

#include "core/canvas/canvas.h"
#include "core/canvas/editor.h"

namespace gc {
namespace {

// Pixel (0,31) is the bottom left one, so its bytes open the buffer. 32 pixels of 3 bytes make 96,
// already a multiple of 4, so rows need no padding.
TEST(Canvas, NewImageIsAllKeyInBottomUp96ByteRows) {
    Canvas c = MakeCanvas();
    ASSERT_EQ(c.Stride(), kCanvasStride);
    ASSERT_EQ(c.ByteSize(), static_cast<size_t>(kCanvasBytes));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(c.GetPixel(x, y), TransparentKey);
    // Bytes are blue, green, red; the first stored row is the bottom row.
    c.SetPixel(0, 31, 0x00332211);
    EXPECT_EQ(c.Bits()[0], 0x33);
    EXPECT_EQ(c.Bits()[1], 0x22);
    EXPECT_EQ(c.Bits()[2], 0x11);
}

TEST(Canvas, HeaderIsThe40ByteLittleEndianRecord) {
    CanvasHeader h;
    h.biWidth = 32;
    h.biHeight = 64;
    auto b = h.Serialize();
    // Only 16 values are listed; the other 24 bytes of the array are zero-initialised and so are
    // compared as zeros.
    const std::array<std::uint8_t, 40> want{40, 0, 0, 0, 32, 0, 0, 0, 64, 0, 0, 0, 1, 0, 24, 0};
    EXPECT_EQ(b, want);
    CanvasHeader back = CanvasHeader::Parse(b.data());
    EXPECT_EQ(back.biHeight, 64);
    EXPECT_EQ(back.biBitCount, 24);
}

TEST(Canvas, SplitRGBIgnoresTheTopByte) {
    EXPECT_EQ(SplitRGB(TransparentKey), (RgbParts{255, 192, 128}));
    // Red comes from the lowest byte: 0x80000005 gives red 5, and the 0x80 at the top is dropped.
    EXPECT_EQ(SplitRGB(0x80000005u), (RgbParts{5, 0, 0}));
    EXPECT_EQ(SplitRGB(0xFF123456u), (RgbParts{0x56, 0x34, 0x12}));
}

TEST(Editor, InitialStateMatchesTheTable) {
    Editor e;
    EXPECT_EQ(e.options.CurrentTool, ToolKind::ToolSelect);
    EXPECT_FALSE(e.selection.HasSelection);
    EXPECT_FALSE(e.document.Modified);
    EXPECT_FALSE(e.document.UndoAvailable());
    EXPECT_FALSE(e.document.UndoImage().has_value());
    EXPECT_TRUE(e.document.CurrentFileName.empty());
    EXPECT_EQ(e.document.ImageWidth, 32);
    EXPECT_EQ(e.document.canvas, MakeCanvas());
}

// The second backup replaces the first, so undo brings back the image with the first stroke still
// in it. A further undo has nothing left and returns false.
TEST(Editor, UndoRestoresOnlyTheLastStateOnce) {
    Editor e;
    e.document.CreateBackup();
    e.document.canvas.SetPixel(1, 1, 0);  // first stroke
    e.document.CreateBackup();
    e.document.canvas.SetPixel(2, 2, 0);  // second stroke
    e.document.Modified = true;
    ASSERT_TRUE(e.document.RestoreBackup());
    EXPECT_EQ(e.document.canvas.GetPixel(1, 1), 0u);
    EXPECT_EQ(e.document.canvas.GetPixel(2, 2), TransparentKey);
    EXPECT_TRUE(e.document.Modified);  // undo leaves Modified alone
    EXPECT_FALSE(e.document.UndoAvailable());
    EXPECT_FALSE(e.document.RestoreBackup());
}

}  // namespace
}  // namespace gc

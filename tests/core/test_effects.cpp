// The Effects menu's effects without a dialog: Flip, Invert, Replace color,
// Convert to, Pixelate and Shaderect.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ascii_picture.h"
#include "core/effects/resample.h"
#include "core/effects/simple_effects.h"
#include "effects_fixture.h"

namespace gc {
namespace {

using test::Code;
using test::CodedCanvas;
using test::EveryPixel;
using test::Legend;
using test::SamePicture;
using test::SurfaceFrom;

// 'i' is InverseKey, 'c' cyan (red inverted), 'h' a highlight colour.
const Legend kLegend{{'i', 0x007F3F00}, {'c', 0x00FFFF00}, {'h', 0x00FA9630}};

// The 32 by 32 canvas with a small picture in its top-left corner, the rest key.
Canvas CanvasWith(const test::Picture& rows) {
    Canvas canvas = MakeCanvas();
    // The size comes from the first row, so the picture must have at least one row and its rows
    // should be equally long.
    raster::BitBlt(canvas, 0, 0, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                   SurfaceFrom(rows, kLegend), 0, 0);
    return canvas;
}

// Renders the whole canvas and trims it to the top-left w by h cells. Both must stay within 32,
// since a larger value would make resize pad the picture instead of cutting it.
test::Picture Corner(const Canvas& canvas, int w, int h) {
    test::Picture rows = test::PictureOf(canvas, kLegend);
    rows.resize(static_cast<std::size_t>(h));
    for (auto& row : rows) row.resize(static_cast<std::size_t>(w));
    return rows;
}

// Code gives a colour for a position, so each pixel tells where it came from. After
// FlipHorizontal, row 0 must show the codes of row 31 with the columns unchanged.
TEST(Flip, HorizontalTurnsUpsideDownVerticalExchangesLeftAndRightTwiceIsIdentity) {
    Canvas canvas = CodedCanvas();
    FlipHorizontal(canvas);
    EXPECT_TRUE(EveryPixel(canvas, [](int x, int y) { return Code(x, 31 - y); }));
    FlipHorizontal(canvas);
    EXPECT_EQ(canvas, CodedCanvas());
    FlipVertical(canvas);
    EXPECT_TRUE(EveryPixel(canvas, [](int x, int y) { return Code(31 - x, y); }));
    FlipVertical(canvas);
    EXPECT_EQ(canvas, CodedCanvas());
}

// The comparison is with the resampled image itself, pixel for pixel, so any blending left over
// from the shrink to 20 by 27 would show.
TEST(Flip, StaysExactAfterAResample) {
    // A resample stretches by area averaging; the flip after it must not.
    const Canvas resampled = ResampleResult(CodedCanvas(), {0, 0, 32, 32}, {0, 0, 20, 27});
    Canvas canvas = resampled;
    FlipVertical(canvas);
    EXPECT_TRUE(EveryPixel(canvas, [&](int x, int y) { return resampled.GetPixel(31 - x, y); }));
}

// The key is red 255, green 192, blue 128; taking each from 255 gives 0, 63, 127.
TEST(Invert, InverseKeyIsTheKeyInverted) { EXPECT_EQ(InverseKey(), raster::Rgb(0, 63, 127)); }

TEST(Invert, ChangesOnlyTheRectangleKeepsTransparencyAndTurnsInverseKeyTransparent) {
    Canvas canvas = CanvasWith({"i....",  //
                                ".#ki.",  //
                                ".rb..",  //
                                "....."});
    // The right and bottom edges are exclusive: columns 1 to 3 of rows 1 and 2 change. In row 1
    // "#ki" becomes ".kk", as white turns black, the key is kept and 'i' inverts into the key. The
    // 'i' at (0,0) is outside and stays.
    InvertColours(canvas, {1, 1, 4, 3});
    EXPECT_TRUE(SamePicture(Corner(canvas, 5, 4), {"i....",  //
                                                   "..kk.",  //
                                                   ".cy#.",  //
                                                   "....."}));
}

// Inversion loses one colour. The first pass turns InverseKey into the key, and the second skips
// it as transparent, so that pixel ends as a hole.
TEST(Invert, TwiceRestoresEveryColourButInverseKey) {
    Canvas canvas = CodedCanvas();
    canvas.SetPixel(5, 5, TransparentKey);
    canvas.SetPixel(6, 6, InverseKey());
    Canvas expected = canvas;
    expected.SetPixel(6, 6, TransparentKey);
    InvertColours(canvas, {0, 0, 32, 32});
    InvertColours(canvas, {0, 0, 32, 32});
    EXPECT_EQ(canvas, expected);

    Canvas blank = MakeCanvas();
    InvertColours(blank, {0, 0, 32, 32});
    EXPECT_EQ(blank, MakeCanvas());
}

TEST(ReplaceColor, ExactMatchesInsideTheRectangleOnly) {
    Canvas canvas = CanvasWith({"rrkr",  //
                                "rgkr"});
    // The rectangle spans columns 1 and 2, so only the red pixel at (1,0) turns blue. The reds in
    // columns 0 and 3 lie just outside it on either side.
    ReplaceColor(canvas, {1, 0, 3, 2}, 0x0000FF, 0xFF0000);
    // clang-format off
    EXPECT_TRUE(SamePicture(Corner(canvas, 4, 2), {"rbkr",
                                                   "rgkr"}));
    // clang-format on
    // From the key: transparent pixels are filled; to the key: they become transparent.
    ReplaceColor(canvas, {0, 0, 4, 2}, TransparentKey, 0x00FF00);
    // clang-format off
    EXPECT_TRUE(SamePicture(Corner(canvas, 4, 2), {"rbgr",
                                                   "rggr"}));
    // clang-format on
    ReplaceColor(canvas, {0, 0, 4, 1}, 0x00FF00, TransparentKey);
    // clang-format off
    EXPECT_TRUE(SamePicture(Corner(canvas, 4, 2), {"rbkr",
                                                   "rggr"}));
    // clang-format on
    const Canvas before = canvas;
    // Replacing a colour with itself must change nothing, even over the whole canvas.
    ReplaceColor(canvas, {0, 0, 32, 32}, 0x0000FF, 0x0000FF);
    EXPECT_EQ(canvas, before);
}

// The 4-bit inputs sit on both sides of the midpoints between greys. 0x40 is 64 away from both 0
// and 0x80 and goes to the darker, as does 0xA0 between 0x80 and 0xC0. Between 0xC0 and 0xFF the
// midpoint is 223.5, so 0xDF and 0xE0 part ways. Colours that are in a table come back unchanged.
TEST(ConvertTo, EachDepthGivesThePlatformTableColours) {
    struct Case {
        int depth;
        Colour in, out;
    } cases[] = {
        {1, TransparentKey, 0xFFFFFF}, {1, 0x7F7F7F, 0x000000}, {1, 0x808080, 0xFFFFFF},
        {4, TransparentKey, 0xC0C0C0}, {4, 0x404040, 0x000000}, {4, 0x414141, 0x808080},
        {4, 0xA0A0A0, 0x808080},       {4, 0xA1A1A1, 0xC0C0C0}, {4, 0xDFDFDF, 0xC0C0C0},
        {4, 0xE0E0E0, 0xFFFFFF},       {4, 0x000080, 0x000080}, {8, TransparentKey, 0x80C0E0},
        {8, 0xC0DCC0, 0xC0DCC0},       {8, 0xF0CAA6, 0xF0CAA6}, {8, 0x808080, 0x808080},
    };
    for (const Case& c : cases) {
        Canvas canvas = MakeCanvas();
        canvas.Fill(c.in);
        ASSERT_TRUE(ConvertTo(canvas, c.depth));
        EXPECT_EQ(canvas.GetPixel(31, 31), c.out) << c.depth << " bits, " << std::hex << c.in;
        // Only the colours are reduced; the canvas keeps its 24-bit storage.
        EXPECT_EQ(canvas.ByteSize(), static_cast<std::size_t>(kCanvasBytes));
    }
    Canvas canvas = CodedCanvas();
    EXPECT_FALSE(ConvertTo(canvas, 24));
    EXPECT_FALSE(ConvertTo(canvas, 2));
    EXPECT_EQ(canvas, CodedCanvas());
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 0.5 gives 0, which is refused
// like any size below 1. Reading stops at the first character that is not part of a plain number,
// so "1e9" is 1 and "  7abc" is 7. Values beyond 32 bits are refused, not clamped.
TEST(Pixelate, TypedAnswersGiveTheBlockSizeOrAreRefused) {
    const std::string huge(400, '9');
    const struct {
        const char* text;
        std::optional<std::int32_t> size;
    } cases[] = {
        {"2", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"0.6", 1},
        {"1e9", 1},
        {"  7abc", 7},
        {"0.4", std::nullopt},
        {"0.5", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"99999999999", std::nullopt},
        {huge.c_str(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelateBlockSize(c.text), c.size) << '"' << c.text << '"';
}

// Source and destination are the same canvas. Subtracting the remainder finds the block's corner:
// with n = 5, pixel (7,31) takes the colour of (5,30). With n = 31, the last column and row form
// blocks one pixel thick.
TEST(Pixelate, EveryBlockTakesItsTopLeftPixelAndEdgeBlocksAreClipped) {
    for (const int n : {1, 2, 5, 31}) {
        Canvas canvas = CodedCanvas();
        ASSERT_TRUE(PixelateRect(canvas, 32, 32, n, canvas));
        EXPECT_TRUE(EveryPixel(canvas, [n](int x, int y) { return Code(x - x % n, y - y % n); }))
            << "block " << n;
    }
    // From 32 upwards one block covers everything, so the whole canvas takes the colour of (0,0).
    for (const int n : {32, 33, INT_MAX}) {
        Canvas canvas = CodedCanvas();
        ASSERT_TRUE(PixelateRect(canvas, 32, 32, n, canvas));
        EXPECT_TRUE(EveryPixel(canvas, [](int, int) { return Code(0, 0); })) << "block " << n;
    }
    Canvas canvas = CodedCanvas();
    EXPECT_FALSE(PixelateRect(canvas, 32, 32, 0, canvas));
    EXPECT_EQ(canvas, CodedCanvas());
}

TEST(ShadeRect, CheckerboardFromTheTopLeftSparingTransparentPixels) {
    const Colour h = 0x00FA9630;
    Canvas canvas = CanvasWith({"rrrr",  //
                                "rkrr",  //
                                "rrkr"});
    // Pixels whose column plus row is even are highlighted, unless they are key. In row 1 that
    // selects columns 1 and 3, but column 1 is transparent, leaving only column 3.
    ASSERT_TRUE(ShadeRect(canvas, 0, 0, 4, 3, TransparentKey, h));
    EXPECT_TRUE(SamePicture(Corner(canvas, 5, 4), {"hrhrk",  //
                                                   "rkrhk",  //
                                                   "hrkrk",  //
                                                   "kkkkk"}));

    // With the rectangle starting at x 1, that pixel is shaded although 1 + 0 is odd: the pattern
    // counts from the rectangle's corner, not the canvas's.
    Canvas one = CanvasWith({"rr"});
    ASSERT_TRUE(ShadeRect(one, 1, 0, 1, 1, TransparentKey, h));
    EXPECT_TRUE(SamePicture(Corner(one, 3, 1), {"rhk"}));
    Canvas two = CanvasWith({"rrr"});
    ASSERT_TRUE(ShadeRect(two, 1, 0, 2, 1, TransparentKey, h));
    EXPECT_TRUE(SamePicture(Corner(two, 3, 1), {"rhr"}));
    Canvas key = MakeCanvas();
    ASSERT_TRUE(ShadeRect(key, 3, 3, 1, 1, TransparentKey, h));
    EXPECT_EQ(key, MakeCanvas());
    EXPECT_FALSE(ShadeRect(key, 3, 3, 0, 1, TransparentKey, h));
}

}  // namespace
}  // namespace gc

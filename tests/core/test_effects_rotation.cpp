// Rotation: exact quarter and half turns, and the free turn by any angle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ascii_picture.h"
#include "core/effects/resample.h"
#include "core/effects/rotation.h"
#include "effects_fixture.h"

namespace gc {
namespace {

using test::Code;
using test::CodedCanvas;
using test::EveryPixel;

// Checks two ways of turning a 32 by 32 canvas. RotateFixed moves pixels one to one by 90, 180 or
// 270 degrees and reports whether it took the angle, while RotateByAngle carries each source pixel
// to a rounded place about the pivot 16, 16 and fills what stays uncovered with a background. Most
// tests start from CodedCanvas, whose pixels are compared by source column and row, so a wrong
// place shows as a wrong code. CustomAngle is the text step that yields an angle or nothing.
constexpr Colour kBackground = 0x00123456;

// The formula reads backwards from the target: after 90 degrees the pixel at (x, y) is the one
// that stood at (y, 31 - x). With 31 as the last index, the grid maps onto itself and no pixel is
// lost.
TEST(RotateFixed, QuarterAndHalfTurnsMoveEveryPixelExactly) {
    Canvas canvas = CodedCanvas();
    ASSERT_TRUE(RotateFixed(canvas, 90));
    EXPECT_TRUE(EveryPixel(canvas, [](int x, int y) { return Code(y, 31 - x); }));
    EXPECT_EQ(canvas.GetPixel(31, 0), Code(0, 0));  // top-left to top-right
    // 90 and 270 add up to a full turn, so the canvas is the coded one again. The 270 degree check
    // that follows relies on this starting state.
    ASSERT_TRUE(RotateFixed(canvas, 270));
    EXPECT_EQ(canvas, CodedCanvas());

    ASSERT_TRUE(RotateFixed(canvas, 270));
    EXPECT_TRUE(EveryPixel(canvas, [](int x, int y) { return Code(31 - y, x); }));

    Canvas half = CodedCanvas();
    ASSERT_TRUE(RotateFixed(half, 180));
    EXPECT_TRUE(EveryPixel(half, [](int x, int y) { return Code(31 - x, 31 - y); }));
    // Two quarter turns must equal one half turn, and four must give the start back. That ties the
    // two kinds of turn together without another pixel formula.
    Canvas twice = CodedCanvas();
    RotateFixed(twice, 90);
    RotateFixed(twice, 90);
    EXPECT_EQ(twice, half);
    RotateFixed(twice, 90);
    RotateFixed(twice, 90);
    EXPECT_EQ(twice, CodedCanvas());

    // Only the three listed turns are taken. A full turn and a negative quarter are refused too:
    // -90 is not read as 270.
    for (const int other : {0, 45, 360, -90}) EXPECT_FALSE(RotateFixed(canvas, other)) << other;
}

// The expected pixels come from the resampled canvas itself, so this holds whatever the resample
// produced: the turn moves pixels and does not blend them again.
TEST(RotateFixed, StaysExactAfterAResample) {
    const Canvas resampled = ResampleResult(CodedCanvas(), {0, 0, 32, 32}, {0, 0, 20, 27});
    Canvas canvas = resampled;
    RotateFixed(canvas, 90);
    EXPECT_TRUE(EveryPixel(canvas, [&](int x, int y) { return resampled.GetPixel(y, 31 - x); }));
}

// Reading stops at the first character that doesn't belong to a plain decimal, so "30deg" would
// give 30 and "1e3" gives 1. Zero is refused like unreadable text, and 400 nines are beyond the
// range of a double.
TEST(CustomAngle, ZeroEmptyTextAndInfiniteNumbersAreRefused) {
    const std::string huge(400, '9');
    EXPECT_EQ(CustomAngle("30"), 30.0);
    EXPECT_EQ(CustomAngle(" -30.5deg"), -30.5);
    EXPECT_EQ(CustomAngle("1e3"), 1.0);
    for (const std::string& text :
         std::initializer_list<std::string>{"0", "0.0", "-0", "abc", "", huge, "-" + huge})
        EXPECT_EQ(CustomAngle(text), std::nullopt) << '"' << text << '"';
}

// The second turn works on the result of the first, so a shift or a background pixel left by
// either one would show.
TEST(RotateByAngle, FullTurnGivesThePictureBack) {
    Canvas canvas = CodedCanvas();
    RotateByAngle(canvas, 360, kBackground);
    EXPECT_EQ(canvas, CodedCanvas());
    RotateByAngle(canvas, -720, kBackground);
    EXPECT_EQ(canvas, CodedCanvas());
}

// Column 0 would need source row 32, which does not exist. Row 31 lands on column 1 and spills
// into column 2, where it replaces row 30; hence the same code in both columns at the end.
TEST(RotateByAngle, QuarterTurnByAngleLeavesTheLeftColumnInTheBackground) {
    Canvas canvas = CodedCanvas();
    RotateByAngle(canvas, 90, kBackground);
    for (int y = 0; y < 32; ++y) EXPECT_EQ(canvas.GetPixel(0, y), kBackground) << y;
    // Source (x, y) lands on (32 - y, x) and its right neighbour, which the
    // next source row overwrites; the top two source rows fall outside.
    EXPECT_EQ(canvas.GetPixel(31, 5), Code(5, 2));
    EXPECT_EQ(canvas.GetPixel(30, 5), Code(5, 3));
    EXPECT_EQ(canvas.GetPixel(2, 7), Code(7, 31));
    EXPECT_EQ(canvas.GetPixel(1, 7), Code(7, 31));
    // The free turn must stay different from the exact one, which fills column 0 from source row
    // 31. Its pivot is pixel 16, not the middle of the grid between 15 and 16.
    EXPECT_NE(canvas, [] {
        Canvas fixed = CodedCanvas();
        RotateFixed(fixed, 90);
        return fixed;
    }());
}

// Turned back by 45 degrees, the target corner (0, 0) falls about 22.6 left of the pivot, at
// column -6.6, so no source pixel reaches it.
TEST(RotateByAngle, FortyFiveLeavesTheCornersInTheBackground) {
    Canvas canvas = CodedCanvas();
    RotateByAngle(canvas, 45, kBackground);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(canvas.GetPixel(x, y), kBackground) << x << "," << y;
}

TEST(RotateByAngle, ThirtyDegreesByTheProgramsConstants) {
    // Source (26, 16) is 10 right of the pivot: cos 30 x 10 + 16 = 24.66 -> 25,
    // 16 + sin 30 x 10 = 21: clockwise, down. -30 sends it up to row 11.
    Canvas canvas = CodedCanvas();
    RotateByAngle(canvas, 30, kBackground);
    EXPECT_EQ(canvas.GetPixel(25, 21), Code(26, 16));
    // This is the copy to the right. Source (27, 15) lands here as well, at 26.03, 20.63, but row
    // 15 is drawn before row 16 and is overwritten.
    EXPECT_EQ(canvas.GetPixel(26, 21), Code(26, 16));
    Canvas back = CodedCanvas();
    RotateByAngle(back, -30, kBackground);
    EXPECT_EQ(back.GetPixel(25, 11), Code(26, 16));
}

TEST(RotateByAngle, ThirtyDegreesOnAShape) {
    // A bar along row 16 and one up from the pivot, on the transparent key,
    // turned with a white background: each source pixel lands once and once
    // more to its right, later ones overwriting earlier ones.
    Canvas canvas = MakeCanvas();
    // The right and bottom edges are exclusive, so this is one row, columns 4 to 27. Colours hold
    // red in the low byte: 0x0000FF shows as r below and 0xFF0000 as b.
    raster::FillRect(canvas, {4, 16, 28, 17}, 0x0000FF);
    raster::FillRect(canvas, {16, 4, 17, 16}, 0xFF0000);
    RotateByAngle(canvas, 30, 0xFFFFFF);
    // The left end of the red bar, source (4, 16), is 12 left of the pivot: 16 - 10.39 = 5.6 -> 6
    // and 16 - 6 = 10, so row 10 has r in columns 6 and 7. White background is #, the key is k.
    EXPECT_TRUE(test::Looks(canvas, {"#######kkkkkkkkkkkkkkkk#########",  //
                                     "######kkkkkkkkkkkkkkkkkk########",  //
                                     "######kkkkkkkkkkkkkkkkkkkk######",  //
                                     "#####kkkkkkkkkkkkkkkkkkkkkkk####",  //
                                     "#####kkkkkkkkkkkkkkkkkkkkkkkk###",  //
                                     "####kkkkkkkkkkkkkkkkkkkkkkkkkkk#",  //
                                     "###kkkkkkkkkkkkkkkkkkbbkkkkkkkkk",  //
                                     "###kkkkkkkkkkkkkkkkkkbbkkkkkkkkk",  //
                                     "##kkkkkkkkkkkkkkkkkkbbkkkkkkkkkk",  //
                                     "##kkkkkkkkkkkkkkkkkkkbkkkkkkkkkk",  //
                                     "#kkkkkrrkkkkkkkkkkkkkkkkkkkkkkkk",  //
                                     "kkkkkkkkrkkkkkkkkkkkkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkrkkkkkkkkkkkkkkkkkkkkk",  //
                                     "#kkkkkkkkkkrrkkkkbbkkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkrrkkbbkkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkrbbkkkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkrkkkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkkrrkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkkkkrkkkkkkkkkkk",  //
                                     "#kkkkkkkkkkkkkkkkkkkkkrkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkkkkkkkkrkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkkkkkkkkkrrkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",  //
                                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#",  //
                                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk#",  //
                                     "##kkkkkkkkkkkkkkkkkkkkkkkkkkkk##",  //
                                     "###kkkkkkkkkkkkkkkkkkkkkkkkkk###",  //
                                     "#####kkkkkkkkkkkkkkkkkkkkkkkk###",  //
                                     "#######kkkkkkkkkkkkkkkkkkkkk####",  //
                                     "#########kkkkkkkkkkkkkkkkkkk####",  //
                                     "##########kkkkkkkkkkkkkkkkk#####",  //
                                     "############kkkkkkkkkkkkkk######"}));
}

// Converting a non-finite double to an integer is undefined in C++, so such an angle has to be
// dropped before any pixel place is worked out.
TEST(RotateByAngle, NonFiniteAnglesChangeNothing) {
    for (const double angle : {INFINITY, -INFINITY, NAN}) {
        Canvas canvas = CodedCanvas();
        RotateByAngle(canvas, angle, kBackground);
        EXPECT_EQ(canvas, CodedCanvas());
    }
}

}  // namespace
}  // namespace gc

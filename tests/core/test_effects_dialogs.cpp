// The pixel work of the Earthquake, Duotone and Resample dialogs.
#include <gtest/gtest.h>

#include <string>

#include "ascii_picture.h"
#include "core/effects/duotone.h"
#include "core/effects/earthquake.h"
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

// 400 digits exceed the range of a double, so this tests that an overflowing number ends at the
// limit.
const std::string kHuge(400, '9');

// Digits stand for distinct greys, so a shifted row reads as its digits.
const Legend kDigits{{'1', 0x010101}, {'2', 0x020202}, {'3', 0x030303},
                     {'4', 0x040404}, {'5', 0x050505}, {'6', 0x060606},
                     {'7', 0x070707}, {'8', 0x080808}, {'9', 0x090909}};

// Shifts the rows inside the rectangle by n and returns the result as a picture. With ends set,
// pixels pushed out on one side re-enter on the other; otherwise the gap is left transparent.
test::Picture Quaked(const test::Picture& rows, const raster::Rect& rect, int n, bool ends) {
    const raster::Surface source = SurfaceFrom(rows, kDigits);
    return test::PictureOf(EarthquakeResult(source, rect, n, ends), kDigits);
}

TEST(Earthquake, TypedIntensityIsClampedToTheRectangleWidth) {
    const struct {
        std::string text;
        int intensity;
    } cases[] = {{"3", 3}, {"2.5", 2}, {"3.5", 4}, {"-4", 0},   {"abc", 0},
                 {"", 0},  {"1e3", 1}, {"99", 10}, {kHuge, 10}, {"-" + kHuge, 0}};
    for (const auto& c : cases) EXPECT_EQ(QuakeIntensity(c.text, 10), c.intensity) << c.text;
}

TEST(Earthquake, EvenRowsGoRightOddRowsLeftWithOrWithoutTheEnds) {
    const test::Picture rows = {"12345",  //
                                "12345",  //
                                "12345"};
    const raster::Rect all{0, 0, 5, 3};
    // With a shift of 2, row 0 moves right and its pushed-out "45" reappears in front; row 1 moves
    // left and "12" reappears at the end.
    EXPECT_TRUE(SamePicture(Quaked(rows, all, 2, true), {"45123",  //
                                                         "34512",  //
                                                         "45123"}));
    EXPECT_TRUE(SamePicture(Quaked(rows, all, 2, false), {"kk123",  //
                                                          "345kk",  //
                                                          "kk123"}));
    for (const bool ends : {true, false}) {
        EXPECT_TRUE(SamePicture(Quaked(rows, all, 0, ends), rows)) << ends;
    }
    // A shift by the full width of 5 is a complete turn when the ends wrap, so the rows look
    // untouched; without wrapping nothing of them is left.
    EXPECT_TRUE(SamePicture(Quaked(rows, all, 5, true), rows));
    // clang-format off
    EXPECT_TRUE(SamePicture(Quaked(rows, all, 5, false), {"kkkkk",
                                                          "kkkkk",
                                                          "kkkkk"}));
    // Beyond the width is the width.
    EXPECT_TRUE(SamePicture(Quaked(rows, all, 9, false), {"kkkkk",
                                                          "kkkkk",
                                                          "kkkkk"}));
    // clang-format on
}

// Pixels wrap within the rectangle's own columns. In row 1 the part "2345" becomes "5234" between
// an unchanged 1 and 6, and row 2, the rectangle's second, turns it into "3452".
TEST(Earthquake, ParityCountsFromTheRectangleTopAndOnlyTheRectangleIsRead) {
    const test::Picture rows = {"123456",  //
                                "123456",  //
                                "123456",  //
                                "123456"};
    // From row 1 (an odd image row), columns 1 to 4: its first row moves right.
    EXPECT_TRUE(SamePicture(Quaked(rows, {1, 1, 5, 3}, 1, true), {"123456",  //
                                                                  "152346",  //
                                                                  "134526",  //
                                                                  "123456"}));
    // Height 1: the single row shifts right.
    EXPECT_TRUE(SamePicture(Quaked(rows, {0, 2, 6, 3}, 2, false), {"123456",  //
                                                                   "123456",  //
                                                                   "kk1234",  //
                                                                   "123456"}));
}

TEST(Earthquake, WholeImageWithoutEnds) {
    // The expected colours name the source column: on even rows column 3 shows column 0, and on
    // odd rows column 0 shows column 3. The three columns left empty lie on opposite sides.
    const raster::Surface result = EarthquakeResult(CodedCanvas(), {0, 0, 32, 32}, 3, false);
    EXPECT_TRUE(EveryPixel(result, [](int x, int y) {
        if (y % 2 == 0) return x < 3 ? TransparentKey : Code(x - 3, y);
        return x >= 29 ? TransparentKey : Code(x + 3, y);
    }));
}

// The default tone acts as pure red, so (12, 200, 7) keeps only its red 12, which is 't', and
// white becomes 'R'. Key pixels have to be skipped: ANDed with red they would turn opaque red.
TEST(Duotone, AndsEveryChannelAndKeepsTransparency) {
    const Legend legend{{'w', 0xFFFFFF},
                        {'o', raster::Rgb(12, 200, 7)},
                        {'R', 0x0000FF},
                        {'t', raster::Rgb(12, 0, 0)}};
    const raster::Surface canvas = SurfaceFrom({"wok.",  //
                                                "wok."},
                                               legend);
    const raster::Surface toned = DuotoneResult(canvas, {0, 0, 4, 2}, kDefaultDuotoneColour);
    // clang-format off
    EXPECT_TRUE(test::Looks(toned, {"Rtk.",
                                    "Rtk."}, legend));
    // clang-format on
    // A selection tones only its rectangle, transparency kept inside and out.
    const raster::Surface part = DuotoneResult(canvas, {1, 1, 3, 2}, kDefaultDuotoneColour);
    // clang-format off
    EXPECT_TRUE(test::Looks(part, {"wok.",
                                   "wtk."}, legend));
    // clang-format on
    // White changes nothing; black blackens all but the transparent pixels.
    EXPECT_EQ(DuotoneResult(canvas, {0, 0, 4, 2}, 0xFFFFFF), canvas);
    // clang-format off
    EXPECT_TRUE(test::Looks(DuotoneResult(canvas, {0, 0, 4, 2}, 0), {"..k.",
                                                                     "..k."}, legend));
    // clang-format on
}

// The limit is the same on both sides, 32767 and -32767. Unlike the quake intensity, negative
// values are kept, since a negative width has a meaning.
TEST(Resample, TypedValuesAreClampedToTheLimit) {
    const struct {
        std::string text;
        int value;
    } cases[] = {{"32", 32},     {"2.5", 2},           {"", 0},          {"abc", 0},
                 {"-7", -7},     {"32767", 32767},     {"40000", 32767}, {"-40000", -32767},
                 {kHuge, 32767}, {"-" + kHuge, -32767}};
    for (const auto& c : cases) EXPECT_EQ(ResampleValue(c.text), c.value) << c.text;
}

TEST(Resample, DefaultsGiveTheSamePicture) {
    // An empty settings value stands for the full 32 by 32 target at the origin, so resampling
    // with it must not blur or move anything.
    EXPECT_EQ(ResampleResult(CodedCanvas(), {0, 0, 32, 32}, {}), CodedCanvas());
}

TEST(Resample, HalfSizeAveragesAndLeavesTheRestTransparent) {
    // 2 by 2 blocks of one colour each shrink to exactly that colour.
    Canvas canvas = MakeCanvas();
    // Halving the coordinates makes each 2 by 2 block one colour. Averaging equal pixels must give
    // that colour back without rounding error.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) canvas.SetPixel(x, y, Code(x / 2, y / 2));
    const raster::Surface result = ResampleResult(canvas, {0, 0, 32, 32}, {0, 0, 16, 16});
    EXPECT_TRUE(EveryPixel(
        result, [](int x, int y) { return x < 16 && y < 16 ? Code(x, y) : TransparentKey; }));
}

// Shrinking 32 columns to 10 makes each result column cover 3.2 source columns. Column 5 ends at
// 19.2, still inside the transparent part; column 6 runs from 19.2 to 22.4 and mixes key with red;
// column 9 starts at 28.8 and is all red.
TEST(Resample, AnAllTransparentAreaStaysExactlyTransparentAfterAShrink) {
    Canvas canvas = MakeCanvas();
    raster::FillRect(canvas, {20, 0, 32, 32}, 0x0000FF);
    const raster::Surface result = ResampleResult(canvas, {0, 0, 32, 32}, {0, 0, 10, 10});
    // Columns 0 to 5 of the result cover only source columns below 20.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(result.GetPixel(x, y), TransparentKey) << x << y;
    EXPECT_EQ(result.GetPixel(9, 0), 0x0000FFu);
    // The border column blends into an opaque colour.
    const Colour border = result.GetPixel(6, 0);
    // The blend must not happen to equal the key, or the border would turn transparent.
    EXPECT_NE(border, TransparentKey);
    EXPECT_NE(border, 0x0000FFu);
}

TEST(Resample, NegativeWidthMirrorsAndHugeWidthsStayBounded) {
    Canvas mirrored = CodedCanvas();
    FlipVertical(mirrored);
    // A negative width draws leftwards from x 31, so 32 columns end at column 0 and the image
    // comes out mirrored, exactly as FlipVertical makes it.
    EXPECT_EQ(ResampleResult(CodedCanvas(), {0, 0, 32, 32}, {31, 0, -32, 32}), mirrored);
    // 32767 columns wide: the visible 32 are the stretched first source column.
    const raster::Surface wide = ResampleResult(CodedCanvas(), {0, 0, 32, 32}, {0, 0, 32767, 32});
    // At 32767 columns each source column spreads over about 1024, so everything visible comes
    // from column 0.
    EXPECT_TRUE(EveryPixel(wide, [](int, int y) { return Code(0, y); }));
    // 99999 is above the limit and must give the same picture as 32767.
    EXPECT_EQ(ResampleResult(CodedCanvas(), {0, 0, 32, 32}, {0, 0, 99999, 32}), wide);
}

TEST(Resample, SelectionMovesAndScalesLeavingAHole) {
    const raster::Rect sel{8, 8, 16, 16};
    // The selection's edges are exclusive, so it is 8 by 8, while the target is given as position
    // and size. Doubling repeats each source pixel in a 2 by 2 block: column 10 shows column 8 +
    // (10 - 8) / 2 = 9.
    const raster::Surface bigger = ResampleResult(CodedCanvas(), sel, {8, 8, 16, 16});
    EXPECT_TRUE(EveryPixel(bigger, [](int x, int y) {
        if (x >= 8 && x < 24 && y >= 8 && y < 24) return Code(8 + (x - 8) / 2, 8 + (y - 8) / 2);
        return Code(x, y);
    }));
    const raster::Surface moved = ResampleResult(CodedCanvas(), sel, {20, 20, 8, 8});
    EXPECT_TRUE(EveryPixel(moved, [&](int x, int y) {
        // The target is tested first, as it is drawn over the rest. The move from 8 to 20 is 12
        // pixels, and the place the selection left becomes transparent.
        if (x >= 20 && x < 28 && y >= 20 && y < 28) return Code(x - 12, y - 12);
        return sel.Contains(x, y) ? TransparentKey : Code(x, y);
    }));
    // With width 0 nothing is drawn, yet the selection is still cleared, so the call acts as a
    // deletion.
    const raster::Surface gone = ResampleResult(CodedCanvas(), sel, {8, 8, 0, 8});
    EXPECT_TRUE(EveryPixel(
        gone, [&](int x, int y) { return sel.Contains(x, y) ? TransparentKey : Code(x, y); }));
}

}  // namespace
}  // namespace gc

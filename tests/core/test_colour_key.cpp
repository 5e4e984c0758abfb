/*
 * Exercises the key-colour operations: building a mask from the key, copying with a background in
 * place of the key, and replacing the key with one flat colour. Small surfaces are drawn as letter
 * pictures, an operation runs on a rectangle, and the whole target is compared with an expected
 * picture, so a stray write outside the rectangle shows up as well as a wrong pixel inside it. In
 * the pictures 'k' is the key colour. Where a call must fail, its target starts in a state that a
 * partial write would disturb.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ascii_picture.h"
#include "core/canvas/canvas.h"

namespace gc {
namespace {

using test::Legend;
using test::Looks;
using test::MonoFrom;
using test::SurfaceFrom;

// 'n' is the key with blue one step higher: an ordinary, opaque colour.
const Legend kLegend{{'n', 0x0081C0FF}};

// The 3 by 2 rectangle at (1,1) picks "knk" over "kkr" from the source. The answer lands in mask
// cells (0,0) to (2,1) as "#.#" over "##.", so the source offset is not carried over to the mask.
TEST(CreateColorMask, OnesExactlyWhereTheSourceIsTheKeyWrittenAtTheOrigin) {
    // clang-format off
    const raster::Surface source = SurfaceFrom({"rrrr",
                                        "rknk",
                                        "rkkr"}, kLegend);
    // The mask starts full of ones, so the zeros for 'n' and 'r' must really be written, and
    // column 3 and row 2, outside the 3 by 2 result, must keep their ones.
    MonoBitmap mask = MonoFrom({"####",
                                "####",
                                "####"});
    // clang-format on
    ASSERT_TRUE(CreateColorMask(source, 1, 1, 3, 2, mask, TransparentKey));
    // clang-format off
    EXPECT_TRUE(Looks(mask, {"#.##",
                             "##.#",
                             "####"}));
    // clang-format on
    // The key's top byte does not count.
    mask.Fill(false);
    // This time the mask starts at zero, so each one must come from a match. Comparing all 32 bits
    // would find none, since the pixels carry 0 in the top byte and the key passed here carries
    // 0xFF.
    ASSERT_TRUE(CreateColorMask(source, 0, 0, 4, 3, mask, 0xFF000000u | TransparentKey));
    // clang-format off
    EXPECT_TRUE(Looks(mask, {"....",
                             ".#.#",
                             ".##."}));
    // clang-format on
}

// A refused call must leave the mask as it was, not merely return false.
TEST(CreateColorMask, FailsWithoutASizeOrASurface) {
    // clang-format off
    const raster::Surface source = SurfaceFrom({"kk",
                                        "kk"});
    // The source is all key and the mask all zeros, so a single written cell would turn up as a
    // one.
    MonoBitmap mask = MonoFrom({"..",
                                ".."});
    // clang-format on
    MonoBitmap nullMask;
    EXPECT_FALSE(CreateColorMask(source, 0, 0, 0, 2, mask, TransparentKey));
    EXPECT_FALSE(CreateColorMask(source, 0, 0, 2, -1, mask, TransparentKey));
    EXPECT_FALSE(CreateColorMask(raster::Surface(), 0, 0, 2, 2, mask, TransparentKey));
    EXPECT_FALSE(CreateColorMask(source, 0, 0, 2, 2, nullMask, TransparentKey));
    // INT_MAX times INT_MAX does not fit in an int, so the size has to be rejected before any area
    // is computed from it.
    EXPECT_FALSE(CreateColorMask(source, 0, 0, INT_MAX, INT_MAX, mask, TransparentKey));
    // clang-format off
    EXPECT_TRUE(Looks(mask, {"..",
                             ".."}));
    // clang-format on
}

// Source and destination share the coordinates (2,1), while the background is read from its own
// (0,0). The rectangle holds "kgk" over "nkb", so its key pixels at offsets (0,0), (2,0) and (1,1)
// take background '1', '3' and '5'.
TEST(TransparentBlit, KeyPixelsTakeTheBackgroundFromItsOwnOrigin) {
    // clang-format off
    const raster::Surface source = SurfaceFrom({"rrrrr",
                                        "rrkgk",
                                        "rrnkb",
                                        "rrrrr"}, kLegend);
    // Each background pixel has its own colour, so the result tells exactly which one was read; a
    // uniform background would hide a wrong offset.
    const raster::Surface background = SurfaceFrom({"123",
                                            "456"}, Legend{{'1', 0x010101},
                                                                          // clang-format on
                                                                          {'2', 0x020202},
                                                                          {'3', 0x030303},
                                                                          {'4', 0x040404},
                                                                          {'5', 0x050505},
                                                                          {'6', 0x060606}});
    // clang-format off
    raster::Surface destination = SurfaceFrom({"yyyyy",
                                       "yyyyy",
                                       "yyyyy",
                                       "yyyyy"});
    // clang-format on
    ASSERT_TRUE(TransparentBlit(source, 2, 1, 3, 2, TransparentKey, background, destination));
    // Only the background digits that should show are listed: 2, 4 and 6 lie under the opaque
    // pixels g, n and b.
    const Legend all{{'n', 0x0081C0FF}, {'1', 0x010101}, {'3', 0x030303}, {'5', 0x050505}};
    // clang-format off
    EXPECT_TRUE(Looks(destination, {"yyyyy",
                                    "yy1g3",
                                    "yyn5b",
                                    "yyyyy"}, all));
    // clang-format on
}

// Working in place, the key pixels inside columns 1 to 3 of rows 0 and 1 are replaced and 'b'
// survives. The key pixels in column 0 and row 2 lie outside the rectangle and stay key.
TEST(TransparentBlit, SourceAndDestinationMayBeTheSameSurface) {
    // clang-format off
    raster::Surface canvas = SurfaceFrom({"kkkk",
                                  "kbkk",
                                  "kkgk"});
    const raster::Surface background = SurfaceFrom({"rrr",
                                            "r#r"});
    // clang-format on
    ASSERT_TRUE(TransparentBlit(canvas, 1, 0, 3, 2, TransparentKey, background, canvas));
    // clang-format off
    EXPECT_TRUE(Looks(canvas, {"krrr",
                               "kb#r",
                               "kkgk"}));
    // clang-format on
}

// Both operations get the same bad rectangles, and the green destination must come through each
// refusal whole. Red, blue or black in it would betray a partial copy.
TEST(TransparentBlit, FailsWithNoChange) {
    // clang-format off
    const raster::Surface source = SurfaceFrom({"kk",
                                        "kb"});
    const raster::Surface background = SurfaceFrom({"rr",
                                            "rr"});
    // clang-format on
    struct Case {
        int x, y, w, h;
    };
    // The last two cases aim at integer limits: a width of INT_MAX is refused even from x = 0, and
    // INT_MIN + INT_MAX is -1, so the final rectangle ends before the image begins.
    for (const Case& c : {Case{0, 0, 0, 2}, Case{0, 0, 2, 0}, Case{0, 0, -2, 2},
                          Case{0, 0, INT_MAX, 2}, Case{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}) {
        // clang-format off
        raster::Surface destination = SurfaceFrom({"gg",
                                           "gg"});
        // clang-format on
        EXPECT_FALSE(
            TransparentBlit(source, c.x, c.y, c.w, c.h, TransparentKey, background, destination));
        EXPECT_FALSE(FlattenOntoColor(source, c.x, c.y, c.w, c.h, TransparentKey, 0, destination));
        // clang-format off
        EXPECT_TRUE(Looks(destination, {"gg",
                                        "gg"})) << c.w << "x" << c.h;
        // clang-format on
    }
    // clang-format off
    raster::Surface destination = SurfaceFrom({"gg",
                                       "gg"});
    // clang-format on
    raster::Surface null;
    // A surface without pixels is tried in each role in turn: background, source, destination, and
    // then as the source of the flatten.
    EXPECT_FALSE(TransparentBlit(source, 0, 0, 2, 2, TransparentKey, null, destination));
    EXPECT_FALSE(TransparentBlit(null, 0, 0, 2, 2, TransparentKey, background, destination));
    EXPECT_FALSE(TransparentBlit(source, 0, 0, 2, 2, TransparentKey, background, null));
    EXPECT_FALSE(FlattenOntoColor(null, 0, 0, 2, 2, TransparentKey, 0, destination));
    // clang-format off
    EXPECT_TRUE(Looks(destination, {"gg",
                                    "gg"}));
    // clang-format on
}

TEST(FlattenOntoColor, ReplacesOnlyKeyPixels) {
    // No key: an unchanged copy. All key: the fill colour.
    // clang-format off
    raster::Surface canvas = SurfaceFrom({"rgbn",
                                  "kkkk",
                                  "kkkk"}, kLegend);
    // clang-format on
    ASSERT_TRUE(FlattenOntoColor(canvas, 0, 0, 4, 1, TransparentKey, 0x00FFFF, canvas));
    // Column 0 is left out of this rectangle, so its key pixels must remain while the six to the
    // right turn yellow.
    ASSERT_TRUE(FlattenOntoColor(canvas, 1, 1, 3, 2, TransparentKey, 0x00FFFF, canvas));
    // clang-format off
    EXPECT_TRUE(Looks(canvas, {"rgbn",
                               "kyyy",
                               "kyyy"}, kLegend));
    // clang-format on

    // Flattening to black as the icon writer does, into another surface.
    Canvas image = MakeCanvas();
    // Two opaque pixels are set, white and the colour one blue step from the key. Both must
    // survive; everything else is key and must become black.
    image.SetPixel(3, 4, 0xFFFFFF);
    image.SetPixel(31, 31, 0x0081C0FF);
    raster::Surface flat(32, 32);
    // Green appears neither in the image nor as the fill, so a pixel the call skipped would be
    // caught.
    flat.Fill(0x00FF00);
    ASSERT_TRUE(FlattenOntoColor(image, 0, 0, 32, 32, TransparentKey, 0, flat));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Colour want = x == 3 && y == 4 ? 0xFFFFFF : x == 31 && y == 31 ? 0x0081C0FF : 0;
            ASSERT_EQ(flat.GetPixel(x, y), want) << x << "," << y;
        }
}

// The rectangle covers x 30 to 33 and y -1 to 1. Clipped to the canvas, that leaves the four
// pixels with x 30 or 31 and y 0 or 1. Overhang is accepted and clipped here, unlike the extreme
// sizes that are refused above.
TEST(FlattenOntoColor, ARectangleReachingPastTheEdgeChangesOnlyWhatIsInside) {
    Canvas image = MakeCanvas();
    ASSERT_TRUE(FlattenOntoColor(image, 30, -1, 4, 3, TransparentKey, 0x0000FF, image));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(image.GetPixel(x, y), x >= 30 && y <= 1 ? 0x0000FFu : TransparentKey)
                << x << "," << y;
}

}  // namespace
}  // namespace gc

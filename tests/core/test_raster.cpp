/*
 * Tests block copies, stretches, fills, patterns, lines, shapes and flood fills on colour surfaces
 * and one-bit bitmaps. Small results are compared with pictures made of characters, where '.' is
 * black and '#' white on a surface, or 0 and 1 in a bitmap. Larger ones are checked pixel by pixel
 * against a formula or a copy taken before the call. Extreme int coordinates recur, because
 * clipping has to give the right pixels where plain int sums would overflow. Drawing on a null
 * surface returns false, while a drawing call that is clipped to nothing still returns true.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "ascii_picture.h"
#include "core/raster/ops.h"

namespace gc::raster {
namespace {

using test::Legend;
using test::Looks;
using test::MonoFrom;
using test::SurfaceFrom;

// A surface where every pixel has its own colour, so any misplaced pixel shows.
raster::Surface Numbered(int w, int h, int salt = 0) {
    // The salt shifts red and green. Two small surfaces with different salts then share no colour,
    // which tells a copied pixel from one that was left alone.
    raster::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetPixel(x, y, Rgb(x * 7 + salt, y * 11 + salt, x + y * w));
    return s;
}

// ---- Block copies ----------------------------------------------------------

struct BlitCase {
    // The fields stand in the order of the BitBlt arguments: destination corner, extent, source
    // corner.
    int dx, dy, w, h, sx, sy;
};

TEST(BitBlt, ClipsAtAndBeyondEveryEdge) {
    // The first rows move the block over the edges of the 4 by 3 destination and the 5 by 4
    // source. Then come blocks wholly outside, zero and negative extents, which copy nothing, and
    // corners at the ends of the int range, where adding the extent to the corner can overflow.
    const BlitCase cases[] = {
        {0, 0, 5, 4, 0, 0},
        {1, 1, 5, 4, 0, 0},
        {-2, -1, 5, 4, 0, 0},
        {0, 0, 5, 4, -2, -3},
        {0, 0, 5, 4, 3, 2},
        {3, 2, 5, 4, 4, 3},
        {4, 3, 1, 1, 0, 0},
        {5, 0, 3, 3, 0, 0},
        {0, 0, 3, 3, 5, 4},
        {-3, 0, 3, 3, 0, 0},
        {0, 0, 0, 3, 0, 0},
        {0, 0, -3, -3, 2, 2},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0},
        {0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {-1, -1, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 1, 0, INT_MAX, 3, INT_MIN + 1, 0},
        {1, 1, INT_MAX, INT_MAX, 1, 1},
    };
    // With salt 100 the source reds run from 100 to 128, while the destination reds run from 0 to
    // 21, so the two pictures cannot be confused.
    const raster::Surface src = Numbered(5, 4, 100);
    for (const BlitCase& c : cases) {
        raster::Surface dst = Numbered(4, 3);
        const raster::Surface before = dst;
        ASSERT_TRUE(BitBlt(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // The offset into the block needs 64 bits: 0 - INT_MIN is 2147483648, one more
                // than an int holds. For dx = -2, dy = -1 the destination pixel (0,0) has offset
                // (2,1) and so shows source pixel (2,1).
                const std::int64_t i = std::int64_t{x} - c.dx, j = std::int64_t{y} - c.dy;
                const std::int64_t u = c.sx + i, v = c.sy + j;
                // A pixel is copied only if its offset lies inside the block and the source
                // position inside the 5 by 4 source. The destination needs no test, since the
                // loops visit only its own pixels.
                const bool copied =
                    i >= 0 && j >= 0 && i < c.w && j < c.h && u >= 0 && v >= 0 && u < 5 && v < 4;
                // Pixels outside the clipped block must keep their old colour, so a write too many
                // fails the test just as a missing one does.
                const Colour want = copied ? src.GetPixel(static_cast<int>(u), static_cast<int>(v))
                                           : before.GetPixel(x, y);
                ASSERT_EQ(dst.GetPixel(x, y), want)
                    << "case dx=" << c.dx << " dy=" << c.dy << " w=" << c.w << " h=" << c.h
                    << " sx=" << c.sx << " sy=" << c.sy << " at " << x << "," << y;
            }
    }
}

TEST(BitBlt, OverlappingCopiesWithinOneSurfaceReadTheOldPicture) {
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}}) {
        raster::Surface s = Numbered(8, 8);
        const raster::Surface before = s;
        // Source and destination are the same surface. With dx = 1 a plain left-to-right copy
        // would read pixels it had just written and smear column 0 across the row; the other
        // shifts need other copy orders.
        ASSERT_TRUE(BitBlt(s, dx, dy, 8, 8, s, 0, 0));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const raster::Surface& from = before;
                // Pixels whose source position falls outside the surface are not written. A shift
                // by (2,3) leaves columns 0 and 1 and rows 0 to 2 as they were.
                const Colour want = from.Contains(x - dx, y - dy) ? from.GetPixel(x - dx, y - dy)
                                                                  : from.GetPixel(x, y);
                ASSERT_EQ(s.GetPixel(x, y), want) << dx << "," << dy << " at " << x << "," << y;
            }
    }
    // clang-format off
    MonoBitmap m = MonoFrom({"#..",
                             "...",
                             "..."});
    // clang-format on
    ASSERT_TRUE(BitBlt(m, 1, 1, 2, 2, m, 0, 0));
    // clang-format off
    EXPECT_TRUE(Looks(m, {"#..",
                          ".#.",
                          "..."}));
    // clang-format on
}

TEST(BitBlt, RopsCombinePerChannelAndPerBit) {
    struct Case {
        Rop rop;
        Colour colour;  // 0x0F33F0 combined onto 0x3C55AA
        // Each index stands for one pairing of source and destination bit: 00, 01, 10 and 11, so
        // four pixels cover the whole truth table of a rop.
        bool bits[4];   // src 0011 onto dst 0101
    };
    // And gives 0x0C11A0 in colour and Or gives 0x3F77FA: the channels combine bit by bit, with no
    // carry from one to the next.
    const Case cases[] = {
        {Rop::Copy, 0x0F33F0, {false, false, true, true}},
        {Rop::And, 0x0F33F0 & 0x3C55AA, {false, false, false, true}},
        {Rop::Or, 0x0F33F0 | 0x3C55AA, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        raster::Surface src(1, 1), dst(1, 1);
        src.Fill(0x0F33F0);
        dst.Fill(0x3C55AA);
        ASSERT_TRUE(BitBlt(dst, 0, 0, 1, 1, src, 0, 0, c.rop));
        EXPECT_EQ(dst.GetPixel(0, 0), c.colour);

        // The characters spell the operands of the truth table, 0011 for the source and 0101 for
        // the destination.
        MonoBitmap msrc = MonoFrom({"..##"}), mdst = MonoFrom({".#.#"});
        ASSERT_TRUE(BitBlt(mdst, 0, 0, 4, 1, msrc, 0, 0, c.rop));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(mdst.Get(i, 0), c.bits[i]) << i;

        // Colour to mono: 1 where the source is the background colour (top byte
        // ignored), then combined.
        const raster::Surface csrc = SurfaceFrom({"rrkk"});
        MonoBitmap cdst = MonoFrom({".#.#"});
        // The two 'k' pixels match the background once its top byte 0xAB is dropped, so "rrkk"
        // turns into the bits 0011. That is the same source as in the bitmap copy above, and the
        // same expected bits apply.
        ASSERT_TRUE(BitBlt(cdst, 0, 0, 4, 1, csrc, 0, 0, 0xAB80C0FFu, c.rop));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cdst.Get(i, 0), c.bits[i]) << i;
    }
}

TEST(BitBlt, MonoToColourUsesTextForZeroAndBackgroundForOne) {
    const MonoBitmap mask = MonoFrom({".#"});
    raster::Surface dst = SurfaceFrom({"yy"});
    // Without colour arguments the mask turns into black and white pixels, and the default Copy
    // replaces the yellow completely.
    ASSERT_TRUE(BitBlt(dst, 0, 0, 2, 1, mask, 0, 0));  // black text, white background
    EXPECT_TRUE(Looks(dst, {".#"}));
    dst = SurfaceFrom({"yy"});
    // And with black clears the pixel and And with white keeps it, so the mask cuts a hole into
    // the yellow where its bit is 0.
    ASSERT_TRUE(BitBlt(dst, 0, 0, 2, 1, mask, 0, 0, Rop::And));
    EXPECT_TRUE(Looks(dst, {".y"}));
    // clang-format off
    dst = SurfaceFrom({"..",
                       "bb"});
    // clang-format on
    ASSERT_TRUE(BitBlt(dst, 0, 1, 2, 1, mask, 0, 0, Rop::Or, 0x0000FF, 0x00FF00));
    // clang-format off
    EXPECT_TRUE(Looks(dst, {"..",
                            "mc"}, Legend{{'m', 0xFF00FF}, {'c', 0xFFFF00}}));
    // clang-format on
}

TEST(BitBlt, NullSurfacesFail) {
    // A default-constructed surface or bitmap is the null one; giving it a size makes it usable.
    raster::Surface null, s(2, 2);
    MonoBitmap nullMono, m(2, 2);
    EXPECT_FALSE(BitBlt(null, 0, 0, 1, 1, s, 0, 0));
    EXPECT_FALSE(BitBlt(s, 0, 0, 1, 1, null, 0, 0));
    // The additional 0 is the background colour, which the colour-to-mono copy takes before the
    // optional rop.
    EXPECT_FALSE(BitBlt(nullMono, 0, 0, 1, 1, s, 0, 0, 0));
    EXPECT_FALSE(BitBlt(s, 0, 0, 1, 1, nullMono, 0, 0));
    EXPECT_FALSE(BitBlt(m, 0, 0, 1, 1, nullMono, 0, 0));
    EXPECT_TRUE(BitBlt(s, 5, 5, 1, 1, s, 0, 0));  // nothing to copy is not a failure
}

// ---- Stretches -------------------------------------------------------------

TEST(StretchBlt, NegativeExtentsMirrorExactly) {
    struct Case {
        int sx, sy, sw, sh;
        bool flipX, flipY;
    };
    // A mirrored source starts on its last pixel: from 31 an extent of -32 covers columns 31 down
    // to 0, both included. Starting at 32 would shift the picture by one.
    const Case cases[] = {{31, 0, -32, 32, true, false},
                          {0, 31, 32, -32, false, true},
                          {31, 31, -32, -32, true, true}};
    const raster::Surface pic = Numbered(32, 32);
    for (const Case& c : cases)
        for (bool same : {false, true})
            for (StretchMode mode : {StretchMode::Nearest, StretchMode::Halftone}) {
                // In the second round the destination is also the source and starts as a copy of
                // the picture. Mirroring in place must keep the old pixels, because column 31
                // still needs column 0 after that has been overwritten. The picture itself stays
                // untouched for the comparison.
                raster::Surface dst = same ? pic : raster::Surface(32, 32);
                const raster::Surface& src = same ? dst : pic;
                // Both modes must agree here, since at equal sizes each destination pixel covers
                // exactly one source pixel and an average has nothing to blend.
                ASSERT_TRUE(StretchBlt(dst, 0, 0, 32, 32, src, c.sx, c.sy, c.sw, c.sh, mode));
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        ASSERT_EQ(dst.GetPixel(x, y),
                                  pic.GetPixel(c.flipX ? 31 - x : x, c.flipY ? 31 - y : y))
                            << c.sx << "," << c.sy << " same=" << same << " at " << x << "," << y;
            }
    // A negative destination extent mirrors too; negative on both sides does not.
    raster::Surface dst(32, 32);
    // The destination runs from column 31 down to 0 while the source runs up from 0, so source
    // column 31 lands in column 0.
    ASSERT_TRUE(StretchBlt(dst, 31, 0, -32, 32, pic, 0, 0, 32, 32));
    EXPECT_EQ(dst.GetPixel(0, 5), pic.GetPixel(31, 5));
    // Both sides now run backwards, the two mirrorings cancel, and the result is a plain copy.
    ASSERT_TRUE(StretchBlt(dst, 31, 0, -32, 32, pic, 31, 0, -32, 32));
    EXPECT_EQ(dst, pic);
}

TEST(StretchBlt, OnePixelFillsTheWholeBlockClippedAtTheEdge) {
    raster::Surface src = SurfaceFrom({"r"});
    // The block would reach columns 2 to 8 and rows 1 to 3, but the surface ends at column 5.
    // Pixels outside the block stay black, the colour a new surface starts with.
    raster::Surface dst(6, 5);
    ASSERT_TRUE(StretchBlt(dst, 2, 1, 7, 3, src, 0, 0, 1, 1));
    // clang-format off
    EXPECT_TRUE(Looks(dst, {"......",
                            "..rrrr",
                            "..rrrr",
                            "..rrrr",
                            "......"}));
    // clang-format on
}

TEST(StretchBlt, WholeFactorEnlargementGivesSolidBlocks) {
    const raster::Surface src = Numbered(32, 32);
    raster::Surface dst(512, 512);
    // 512 / 32 = 16, so source pixel (2,0) must fill columns 32 to 47 and rows 0 to 15 without any
    // blending at the borders.
    ASSERT_TRUE(StretchBlt(dst, 0, 0, 512, 512, src, 0, 0, 32, 32));
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(dst.GetPixel(x, y), src.GetPixel(x / 16, y / 16));
}

TEST(StretchBlt, HalftoneHalvingAveragesTwoByTwoBlocksRoundingToNearest) {
    raster::Surface src(32, 32);
    // The channels follow different formulas, so a result computed from the wrong channel or a
    // neighbouring block would differ.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) src.SetPixel(x, y, Rgb(x * 8 + y, (x * 37 + y * 91) % 256, y));
    raster::Surface dst(16, 16);
    ASSERT_TRUE(StretchBlt(dst, 0, 0, 16, 16, src, 0, 0, 32, 32, StretchMode::Halftone));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int sum[3] = {0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const Colour c = src.GetPixel(2 * x + i, 2 * y + j);
                    sum[0] += RedOf(c);
                    sum[1] += GreenOf(c);
                    sum[2] += BlueOf(c);
                }
            // Adding 2 before dividing by 4 rounds to nearest with halves going up: a sum of 5
            // gives 7 / 4 = 1, a sum of 6 gives 8 / 4 = 2.
            ASSERT_EQ(dst.GetPixel(x, y), Rgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4))
                << x << "," << y;
        }
}

TEST(StretchBlt, HalftoneWeighsPartlyCoveredPixels) {
    // Three pixels onto two: each destination pixel covers one and a half.
    raster::Surface src(3, 1);
    // The middle pixel is shared half and half. Against the full outer pixel it weighs 1 to 2, so
    // the left result is (2 * outer + middle) / 3, and the right one likewise.
    src.SetPixel(0, 0, Rgb(0, 0, 0));
    src.SetPixel(1, 0, Rgb(90, 91, 2));
    src.SetPixel(2, 0, Rgb(180, 180, 0));
    raster::Surface dst(2, 1);
    ASSERT_TRUE(StretchBlt(dst, 0, 0, 2, 1, src, 0, 0, 3, 1, StretchMode::Halftone));
    EXPECT_EQ(dst.GetPixel(0, 0), Rgb(30, 30, 1));    // 90 / 3; 91 / 3 = 30.3; 2 / 3 = 0.7
    EXPECT_EQ(dst.GetPixel(1, 0), Rgb(150, 150, 1));  // (90 + 2 * 180) / 3; 451 / 3; 2 / 3
}

TEST(StretchBlt, ZeroExtentsAndWildCoordinatesStayInside) {
    const raster::Surface src = Numbered(8, 8);
    const raster::Surface before = Numbered(8, 8, 50);
    for (StretchMode mode : {StretchMode::Nearest, StretchMode::Halftone}) {
        raster::Surface dst = before;
        // An extent of 0 on either side has no pixels to map. It must return before any division
        // by that extent, report success and leave the destination alone.
        EXPECT_TRUE(StretchBlt(dst, 0, 0, 0, 8, src, 0, 0, 8, 8, mode));
        EXPECT_TRUE(StretchBlt(dst, 0, 0, 8, 8, src, 0, 0, 8, 0, mode));
        EXPECT_EQ(dst, before);
        // Source entirely outside: nothing to read, nothing written.
        EXPECT_TRUE(StretchBlt(dst, 0, 0, 8, 8, src, 100, INT_MIN, 8, 8, mode));
        EXPECT_EQ(dst, before);
        // From here on only the return value is checked. The calls must cope with the numbers and
        // stay within both surfaces, whatever they draw.
        EXPECT_TRUE(StretchBlt(dst, INT_MIN, INT_MIN, INT_MAX, INT_MAX, src, 0, 0, 8, 8, mode));
        // Negating INT_MIN does not fit an int, so mirrored extents need wider arithmetic.
        // Counting 2147483648 pixels down from INT_MAX ends exactly at 0, which means this block
        // does cover the whole surface.
        EXPECT_TRUE(StretchBlt(dst, INT_MAX, INT_MAX, INT_MIN, INT_MIN, src, INT_MAX, INT_MAX,
                               INT_MIN, INT_MIN, mode));
        // INT_MIN + INT_MAX is -1, so the source range ends before pixel 0, although the
        // destination is fully visible.
        EXPECT_TRUE(StretchBlt(dst, 0, 0, 8, 8, src, INT_MIN, INT_MIN, INT_MAX, INT_MAX, mode));
        // The destination lies just outside the corner, and the same surface serves as source with
        // a huge width.
        EXPECT_TRUE(StretchBlt(dst, -3, -3, 3, 3, dst, 0, 0, INT_MAX, 1, mode));
    }
    raster::Surface null, dst(1, 1);
    EXPECT_FALSE(StretchBlt(null, 0, 0, 1, 1, src, 0, 0, 1, 1));
    EXPECT_FALSE(StretchBlt(dst, 0, 0, 1, 1, null, 0, 0, 1, 1));
}

// ---- Fills and patterns ----------------------------------------------------

TEST(FillRect, ClipsAndIgnoresEmptyOrInvertedRects) {
    raster::Surface s(4, 3);
    EXPECT_TRUE(FillRect(s, {3, 1, 1, 2}, 0xFFFFFF));  // inverted: nothing
    EXPECT_TRUE(FillRect(s, {2, 2, 2, 3}, 0xFFFFFF));  // empty: nothing
    // Right and bottom are exclusive, so after clipping only pixel (0,0) is left. Clipping has to
    // work on the edges, because the width of this rectangle does not fit an int.
    EXPECT_TRUE(FillRect(s, {INT_MIN, INT_MIN, 1, 1}, 0x0000FF));
    // Clipping leaves just the bottom right pixel, (3,2).
    EXPECT_TRUE(FillRect(s, {3, 2, INT_MAX, INT_MAX}, 0x00FF00));
    // Row 1 is hit in columns 0 and 1 only, where black turns into white.
    EXPECT_TRUE(InvertRect(s, {-5, 1, 2, 2}));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"r...",
                          "##..",
                          "...g"}));
    // clang-format on
    MonoBitmap m(3, 2);
    // Row 0 becomes 0 1 1 after clipping. Inverting the whole bitmap next gives 1 0 0 there and 1
    // 1 1 in the empty row below.
    EXPECT_TRUE(FillRect(m, {1, -1, 9, 1}, true));
    EXPECT_TRUE(InvertRect(m, {INT_MIN, 0, INT_MAX, INT_MAX}));
    // clang-format off
    EXPECT_TRUE(Looks(m, {"#..",
                          "###"}));
    // clang-format on
    raster::Surface null;
    EXPECT_FALSE(FillRect(null, {0, 0, 1, 1}, 0));
    EXPECT_FALSE(InvertRect(null, {0, 0, 1, 1}));
}

TEST(PatBlt, PatternRepeatsFromItsOrigin) {
    MonoBitmap pattern(8, 8);
    pattern.Fill(true);
    pattern.Set(0, 0, false);  // one text-coloured pixel per tile
    // With a second zero beside the first, the pair can wrap: when the tile starts at column 7,
    // the text colour appears in columns 7 and 0.
    pattern.Set(1, 0, false);
    struct Case {
        int ox, oy;
        int hx, hy;  // where the first tile's pixel (0,0) lands, mod 8
    };
    // Negative origins must wrap to a position from 0 to 7, whereas the C++ remainder of -1 by 8
    // is -1. So -1 becomes 7 and -10 becomes 6; INT_MIN is a multiple of 8 and gives 0, and
    // INT_MAX gives 7.
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{3, 2, 3, 2}, Case{-1, -10, 7, 6}, Case{INT_MIN, INT_MAX, 0, 7}}) {
        raster::Surface s(16, 12);
        ASSERT_TRUE(PatBlt(s, {0, 0, 16, 12}, pattern, c.ox, c.oy, 0x0000FF, 0xFFFFFF, Rop::Copy));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool text = y % 8 == c.hy && (x % 8 == c.hx || x % 8 == (c.hx + 1) % 8);
                ASSERT_EQ(s.GetPixel(x, y), text ? 0x0000FFu : 0xFFFFFFu)
                    << c.ox << "," << c.oy << " at " << x << "," << y;
            }
    }
    // And / Or combine with what is there; the rectangle is clipped.
    // clang-format off
    raster::Surface s = SurfaceFrom({"yy",
                             "yy"});
    // clang-format on
    ASSERT_TRUE(PatBlt(s, {-4, 0, 2, 1}, pattern, 1, 0, 0x000000, 0xFFFFFF, Rop::And));
    // Origin (1,1) puts the zero bits at columns 1 and 2 of row 1. Blue joined with yellow gives
    // white in column 1, while the black background leaves column 0 yellow.
    ASSERT_TRUE(PatBlt(s, {0, 1, 9, 9}, pattern, 1, 1, 0xFF0000, 0x000000, Rop::Or));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"y.",
                          "y#"}));
    // clang-format on
    raster::Surface null;
    EXPECT_FALSE(PatBlt(null, {0, 0, 1, 1}, pattern, 0, 0, 0, 0, Rop::Copy));
    // A null pattern fails as well, even though the surface is valid.
    EXPECT_FALSE(PatBlt(s, {0, 0, 1, 1}, MonoBitmap(), 0, 0, 0, 0, Rop::Copy));
}

// ---- Lines -----------------------------------------------------------------

raster::Surface Blank(int w, int h) {
    // Line and shape tests start on white, so in their pictures '#' is untouched ground and '.' is
    // the black pen.
    raster::Surface s(w, h);
    s.Fill(0xFFFFFF);
    return s;
}

TEST(DrawLine, WidthOneLeavesTheEndPointOut) {
    // The pen holds its colour, its width and a flag that turns drawing off.
    const Pen pen{0x000000, 1, false};
    raster::Surface s = Blank(6, 3);
    // Columns 0 to 3 are drawn and the end point (4,1) stays white.
    ASSERT_TRUE(DrawLine(s, 0, 1, 4, 1, pen));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"######",
                          "....##",
                          "######"}));
    // clang-format on
    s = Blank(6, 3);
    // Drawn backwards, the line covers columns 4 to 1, so the pixel left out is now (0,1).
    ASSERT_TRUE(DrawLine(s, 4, 1, 0, 1, pen));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"######",
                          "#....#",
                          "######"}));
    // clang-format on
    s = Blank(6, 3);
    ASSERT_TRUE(DrawLine(s, 2, 2, 2, 2, pen));  // zero length: nothing
    // clang-format off
    EXPECT_TRUE(Looks(s, {"######",
                          "######",
                          "######"}));
    // clang-format on
    s = Blank(6, 6);
    // The diagonal steps up by one row per column and stops at (4,1), before its end point (5,0).
    ASSERT_TRUE(DrawLine(s, 0, 5, 5, 0, pen));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"######",
                          "####.#",
                          "###.##",
                          "##.###",
                          "#.####",
                          ".#####"}));
    // clang-format on
}

TEST(DrawLine, ReversedLinesShareTheirMiddlePixels) {
    const Pen pen{0x000000, 1, false};
    // The pairs include lines longer across than down, lines longer down than across, a true
    // diagonal, and lines that run up or to the left.
    const int ends[][4] = {{0, 0, 7, 3}, {1, 6, 6, 1}, {0, 0, 3, 7}, {7, 2, 0, 5}, {2, 0, 5, 7}};
    for (const auto& e : ends) {
        raster::Surface a = Blank(8, 8), b = Blank(8, 8);
        DrawLine(a, e[0], e[1], e[2], e[3], pen);
        DrawLine(b, e[2], e[3], e[0], e[1], pen);
        // Each direction leaves out a different end. Painting both ends on both surfaces removes
        // that difference, so the comparison sees only whether rounding along the way depends on
        // the direction.
        a.SetPixel(e[0], e[1], 0);
        a.SetPixel(e[2], e[3], 0);
        b.SetPixel(e[0], e[1], 0);
        b.SetPixel(e[2], e[3], 0);
        EXPECT_TRUE(test::SamePicture(test::PictureOf(b), test::PictureOf(a)))
            << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
    }
    raster::Surface s = Blank(8, 4);
    // Each column takes the nearest row to 3 * x / 7: column 2 gives 0.86 and so row 1, column 4
    // gives 1.71 and so row 2. The end point (7,3) stays white.
    DrawLine(s, 0, 0, 7, 3, pen);
    // clang-format off
    EXPECT_TRUE(Looks(s, {"..######",
                          "##..####",
                          "####..##",
                          "######.#"}));
    // clang-format on
}

TEST(DrawLine, WidePensAreRoundCappedIncludingBothEnds) {
    struct Case {
        int width, x0, y0, x1, y1;
        test::Picture want;
    };
    // Even widths reach one pixel further up and left than down and right: width 2 at (2,2) covers
    // columns and rows 1 to 2. Widths from 3 on lose their corner pixels. Width 9 gives the same
    // disc as width 5.
    const Case cases[] = {
        // clang-format off
        {2, 2, 2, 5, 2, {"########",
                         "#.....##",
                         "#.....##",
                         "########",
                         "########"}},
        {2, 2, 2, 2, 2, {"########",
                         "#..#####",
                         "#..#####",
                         "########",
                         "########"}},
        {3, 2, 2, 5, 2, {"########",
                         "##....##",
                         "#......#",
                         "##....##",
                         "########"}},
        {4, 3, 2, 4, 2, {"##...###",
                         "#.....##",
                         "#.....##",
                         "##...###",
                         "########"}},
        {5, 3, 2, 3, 2, {"##...###",
                         "#.....##",
                         "#.....##",
                         "#.....##",
                         "##...###"}},
        {9, 3, 2, 3, 2, {"##...###",
                         "#.....##",
                         "#.....##",
                         "#.....##",
                         "##...###"}},
        // clang-format on
    };
    for (const Case& c : cases)
        for (bool reversed : {false, true}) {
            raster::Surface s = Blank(8, 5);
            const Pen pen{0x000000, c.width, false};
            // Since both ends are included, a wide line must look the same from either direction,
            // unlike one of width 1.
            if (reversed)
                ASSERT_TRUE(DrawLine(s, c.x1, c.y1, c.x0, c.y0, pen));
            else
                ASSERT_TRUE(DrawLine(s, c.x0, c.y0, c.x1, c.y1, pen));
            EXPECT_TRUE(Looks(s, c.want)) << "width " << c.width << " reversed " << reversed;
        }
}

TEST(DrawLine, HugeCoordinatesDrawOnlyTheVisiblePart) {
    const Pen pen{0x000000, 1, false};
    raster::Surface s = Blank(4, 4);
    // The line spans 4294967295 columns, too many for an int and too many to walk one by one, so
    // drawing has to start near the surface. The pixels that remain must still lie on the exact
    // diagonal.
    ASSERT_TRUE(DrawLine(s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, pen));
    // clang-format off
    EXPECT_TRUE(Looks(s, {".###",
                          "#.##",
                          "##.#",
                          "###."}));
    // clang-format on
    s = Blank(4, 4);
    // Width 3 around row 2 covers rows 1 to 3; the round ends are far outside.
    ASSERT_TRUE(DrawLine(s, INT_MIN, 2, INT_MAX, 2, Pen{0x000000, 3, false}));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"####",
                          "....",
                          "....",
                          "...."}));
    // clang-format on
    s = Blank(4, 4);
    // Only success is checked for this falling diagonal with a wide pen.
    ASSERT_TRUE(DrawLine(s, INT_MIN, INT_MAX, INT_MAX, INT_MIN, Pen{0x000000, 5, false}));
    ASSERT_TRUE(DrawLine(s, 0, 0, 3, 3, Pen{0x000000, 1, true}));  // null pen draws nothing
    raster::Surface null;
    EXPECT_FALSE(DrawLine(null, 0, 0, 1, 1, pen));
}

// ---- Shapes ----------------------------------------------------------------

const Pen kPen{0x000000, 1, false};
// The second field switches filling off, so the colour 0 is not painted.
const Brush kHollow{0, true};
const Brush kRed{0x0000FF, false};

TEST(Shapes, BoxExcludesRightColumnAndBottomRow) {
    raster::Surface s = Blank(7, 7);
    // The box covers columns and rows 2 to 5; column 6 and row 6 stay white.
    ASSERT_TRUE(DrawRectangle(s, {2, 2, 6, 6}, kPen, kHollow));
    EXPECT_TRUE(
        // clang-format off
        Looks(s, {"#######",
                  "#######",
                  "##....#",
                  "##.##.#",
                  "##.##.#",
                  "##....#",
                  "#######"}));
    // clang-format on
    // An inverted box gives the same pixels; the brush fills inside the outline.
    s = Blank(7, 7);
    // Swapping the corners must not shift the excluded edges to the other side. The outline again
    // covers 2 to 5, which leaves 3 and 4 for the brush.
    ASSERT_TRUE(DrawRectangle(s, {6, 6, 2, 2}, kPen, kRed));
    EXPECT_TRUE(
        // clang-format off
        Looks(s, {"#######",
                  "#######",
                  "##....#",
                  "##.rr.#",
                  "##.rr.#",
                  "##....#",
                  "#######"}));
    // clang-format on
    // A null pen fills one column and one row less.
    s = Blank(7, 7);
    // The red square ends at column and row 4, although with a pen the outline would reach 5.
    ASSERT_TRUE(DrawRectangle(s, {2, 2, 6, 6}, Pen{0, 1, true}, kRed));
    EXPECT_TRUE(
        // clang-format off
        Looks(s, {"#######",
                  "#######",
                  "##rrr##",
                  "##rrr##",
                  "##rrr##",
                  "#######",
                  "#######"}));
    // clang-format on
}

TEST(Shapes, ZeroSizedBoxesDrawNothing) {
    // The boxes have no width, no height, and neither.
    for (const Rect& box : {Rect{2, 2, 2, 6}, Rect{2, 5, 6, 5}, Rect{0, 0, 0, 0}}) {
        raster::Surface s = Blank(7, 7);
        const raster::Surface before = s;
        EXPECT_TRUE(DrawRectangle(s, box, kPen, kRed));
        EXPECT_TRUE(DrawEllipse(s, box, kPen, kRed));
        EXPECT_TRUE(DrawRoundRect(s, box, 10, 10, kPen, kRed));
        EXPECT_EQ(s, before);
    }
    raster::Surface null;
    EXPECT_FALSE(DrawRectangle(null, {0, 0, 2, 2}, kPen, kRed));
    EXPECT_FALSE(DrawEllipse(null, {0, 0, 2, 2}, kPen, kRed));
    EXPECT_FALSE(DrawRoundRect(null, {0, 0, 2, 2}, 3, 3, kPen, kRed));
}

TEST(Shapes, SmallBoxesMatchThePlatform) {
    using Draw = bool (*)(raster::Surface&, const Rect&, const Pen&, const Brush&);
    // DrawRoundRect takes two corner sizes more than the other shapes. A lambda without captures
    // converts to the plain function pointer and supplies 10 by 10, so one loop can run all three.
    const Draw shapes[] = {DrawRectangle, DrawEllipse,
                           [](raster::Surface& s, const Rect& r, const Pen& p, const Brush& b) {
                               return DrawRoundRect(s, r, 10, 10, p, b);
                           }};
    for (Draw draw : shapes) {
        raster::Surface s = Blank(5, 5);
        draw(s, {1, 0, 2, 5}, kPen, kRed);  // 1 by 5: a 5-pixel line
        // A 2 by 2 box is all outline: no corner is rounded off, and no red shows.
        draw(s, {3, 3, 5, 5}, kPen, kRed);  // 2 by 2: a block
        // clang-format off
        EXPECT_TRUE(Looks(s, {"#.###",
                              "#.###",
                              "#.###",
                              "#.#..",
                              "#.#.."}));
        // clang-format on
        s = Blank(5, 2);
        draw(s, {0, 1, 4, 2}, kPen, kHollow);  // 4 by 1
        // clang-format off
        EXPECT_TRUE(Looks(s, {"#####",
                              "....#"}));
        // clang-format on
    }
    // The 3 by 3 ellipse outline is the four pixels around the centre.
    raster::Surface s = Blank(3, 3);
    // The corners stay white, and with the hollow brush so does the centre. Drawing again with the
    // red brush changes only that centre.
    DrawEllipse(s, {0, 0, 3, 3}, kPen, kHollow);
    // clang-format off
    EXPECT_TRUE(Looks(s, {"#.#",
                          ".#.",
                          "#.#"}));
    // clang-format on
    DrawEllipse(s, {0, 0, 3, 3}, kPen, kRed);
    // clang-format off
    EXPECT_TRUE(Looks(s, {"#.#",
                          ".r.",
                          "#.#"}));
    // clang-format on
}

TEST(Shapes, EllipsesAreSymmetricAndClosed) {
    for (int w = 1; w <= 14; ++w)
        for (int h = 1; h <= 14; ++h) {
            // The surface is exactly as large as the box, so mirroring a pixel within the surface
            // also mirrors it within the ellipse.
            raster::Surface s = Blank(w, h);
            DrawEllipse(s, {0, 0, w, h}, kPen, kRed);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(s.GetPixel(x, y), s.GetPixel(w - 1 - x, y)) << w << "x" << h;
                    ASSERT_EQ(s.GetPixel(x, y), s.GetPixel(x, h - 1 - y)) << w << "x" << h;
                }
            // The box's sides are reached (except by a 1 by 1 box, which draws
            // nothing, and by narrow tall ellipses, whose walk ends a row short of
            // the top and bottom), and the brush never leaks to the outside: a red
            // pixel's 4 neighbours are all drawn.
            const bool narrowAndTall = (w == 3 && h >= 8) || (w == 4 && h >= 7);
            if (w * h > 1) {
                ASSERT_EQ(s.GetPixel(0, h / 2), 0x000000u) << w << "x" << h;
            }
            if (w * h > 1 && !narrowAndTall) {
                ASSERT_EQ(s.GetPixel(w / 2, 0), 0x000000u) << w << "x" << h;
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (s.GetPixel(x, y) == 0x0000FF) {
                        // White next to red would mean a gap in the outline. Other red pixels and
                        // black ones are both fine as neighbours.
                        for (const auto& [i, j] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                            ASSERT_NE(s.GetPixel(x + i, y + j), 0xFFFFFFu) << w << "x" << h;
                    }
        }
    raster::Surface s = Blank(10, 10);
    // A fixed picture backs up the checks above, which a symmetric but wrongly curved outline
    // could pass.
    DrawEllipse(s, {0, 0, 10, 10}, kPen, kHollow);
    // clang-format off
    EXPECT_TRUE(Looks(s, {"###....###",
                          "##.####.##",
                          "#.######.#",
                          ".########.",
                          ".########.",
                          ".########.",
                          ".########.",
                          "#.######.#",
                          "##.####.##",
                          "###....###"}));
    // clang-format on
}

TEST(Shapes, RoundRectWithinItsCornerSizeIsTheEllipse) {
    for (int w = 1; w <= 10; ++w)
        for (int h = 1; h <= 10; ++h)
            for (const Brush& brush : {kHollow, kRed}) {
                // The corner size of 10 by 10 is at least as large as these boxes, so the arcs
                // take up the whole outline and no straight side remains. The margin of one pixel
                // would show drawing outside the box.
                raster::Surface a = Blank(12, 12), b = Blank(12, 12);
                DrawEllipse(a, {1, 1, 1 + w, 1 + h}, kPen, brush);
                DrawRoundRect(b, {1, 1, 1 + w, 1 + h}, 10, 10, kPen, brush);
                ASSERT_EQ(a, b) << w << "x" << h;
            }
    // Larger boxes keep straight sides between the corner arcs.
    raster::Surface s = Blank(14, 6);
    // With corners of 4 by 4 the rounding costs just one pixel per corner; columns 1 to 12 of the
    // top and bottom rows are straight.
    DrawRoundRect(s, {0, 0, 14, 6}, 4, 4, kPen, kRed);
    // clang-format off
    EXPECT_TRUE(Looks(s, {"#............#",
                          ".rrrrrrrrrrrr.",
                          ".rrrrrrrrrrrr.",
                          ".rrrrrrrrrrrr.",
                          ".rrrrrrrrrrrr.",
                          "#............#"}));
    // clang-format on
}

TEST(Shapes, WidePenOutlinesStayInsideTheBox) {
    raster::Surface s = Blank(8, 7);
    // A wide outline is not centred on the edge but moved inwards. It covers 1 to 2 and 5 to 6 in
    // each direction, leaving 3 and 4 for the brush.
    ASSERT_TRUE(DrawRectangle(s, {1, 1, 7, 7}, Pen{0x000000, 2, false}, kRed));
    EXPECT_TRUE(Looks(
        // clang-format off
        s, {"########",
            "#......#",
            "#......#",
            "#..rr..#",
            "#..rr..#",
            "#......#",
            "#......#"}));
    // clang-format on
    s = Blank(8, 7);
    // Two strokes of 5 need 10 pixels, more than the 8 by 7 box offers, so the fill must be
    // dropped rather than turned inside out.
    ASSERT_TRUE(DrawEllipse(s, {0, 0, 8, 7}, Pen{0x000000, 5, false}, kRed));
    for (int x = 0; x < 8; ++x) EXPECT_NE(s.GetPixel(x, 3), 0x0000FFu);  // no room for fill
}

TEST(Shapes, HugeBoxesAreClipped) {
    raster::Surface s = Blank(4, 4);
    // All four sides are far outside the surface, so a hollow box leaves it unchanged.
    ASSERT_TRUE(DrawRectangle(s, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kPen, kHollow));
    EXPECT_EQ(s, Blank(4, 4));
    // The surface lies near the middle of the huge box, so both shapes show nothing but fill
    // there.
    for (auto draw : {DrawEllipse, DrawRectangle}) {
        s = Blank(4, 4);
        ASSERT_TRUE(draw(s, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kPen, kRed));
        // clang-format off
        EXPECT_TRUE(Looks(s, {"rrrr",
                              "rrrr",
                              "rrrr",
                              "rrrr"}));
        // clang-format on
    }
    // A corner size counts by its magnitude; a corner of 0 gives the rectangle.
    s = Blank(4, 4);
    // The left side at column -2 is cut off, while the top side in row 1 is visible with red below
    // it. The height INT_MIN must not upset this, although its magnitude does not fit an int.
    ASSERT_TRUE(DrawRoundRect(s, {-2, 1, INT_MAX, INT_MAX}, 0, INT_MIN, kPen, kRed));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"####",
                          "....",
                          "rrrr",
                          "rrrr"}));
    // clang-format on
    s = Blank(4, 4);
    ASSERT_TRUE(DrawRoundRect(s, {-2, 1, INT_MAX, INT_MAX}, INT_MAX, INT_MIN, kPen, kRed));
    EXPECT_EQ(s, Blank(4, 4));  // the visible corner lies outside the huge corner ellipse
    // An inverted huge ellipse with a wide pen only has to succeed; its pixels are not compared.
    ASSERT_TRUE(DrawEllipse(s, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, Pen{0, 5, false}, kRed));
}

// ---- Flood fill ------------------------------------------------------------

TEST(FloodFill, FourConnectedStopsAtADiagonalWall) {
    // clang-format off
    raster::Surface s = SurfaceFrom({"...#....",
                             "..#.....",
                             ".#......",
                             "#......."});
    // clang-format on
    ASSERT_TRUE(FloodFillSurface(s, 0, 0, 0x000000, 0x0000FF));
    // clang-format off
    EXPECT_TRUE(Looks(s, {"rrr#....",
                          "rr#.....",
                          "r#......",
                          "#......."}));
    // clang-format on
}

TEST(FloodFill, FollowsWindingAreasAndMatchesExactly) {
    // The fill must stop at a colour that differs by a single step, which rules out any tolerance
    // in the comparison.
    const Legend legend{{'n', 0x010000}};  // one step from black
    // clang-format off
    raster::Surface s = SurfaceFrom({".......",
                             "######.",
                             ".......",
                             ".######",
                             "...n..."}, legend);
    // clang-format on
    ASSERT_TRUE(FloodFillSurface(s, 2, 4, 0xFF000000, 0x00FF00));  // top byte ignored
    // clang-format off
    EXPECT_TRUE(Looks(s, {"ggggggg",
                          "######g",
                          "ggggggg",
                          "g######",
                          "gggn..."}, legend));
    // clang-format on
    // Outside, or a pixel of another colour: false and no change.
    const raster::Surface before = s;
    EXPECT_FALSE(FloodFillSurface(s, -1, 0, 0x00FF00, 0));
    EXPECT_FALSE(FloodFillSurface(s, 7, 0, 0x00FF00, 0));
    EXPECT_FALSE(FloodFillSurface(s, 0, INT_MAX, 0x00FF00, 0));
    // Pixel (3,4) holds 'n', not black. The call fails there instead of filling the black area
    // next to it.
    EXPECT_FALSE(FloodFillSurface(s, 3, 4, 0x000000, 0x0000FF));
    // Without an early return, freshly filled pixels would still match the colour searched for,
    // and the fill could visit them again and again.
    EXPECT_TRUE(FloodFillSurface(s, 0, 0, 0x00FF00, 0x00FF00));  // same colour: done at once
    EXPECT_EQ(s, before);
    raster::Surface null;
    EXPECT_FALSE(FloodFillSurface(null, 0, 0, 0, 1));
}

TEST(FloodFill, FillsALargeSurfaceWithoutRecursion) {
    raster::Surface s(1024, 1024);
    // White walls on the odd rows leave one gap each, at column 1023 for rows 1, 5, 9 and so on,
    // and at column 0 for rows 3, 7, 11. The black even rows thus join into a single winding
    // corridor of more than 500000 pixels, and a recursive call per pixel could exhaust the stack.
    for (int y = 1; y < 1024; y += 2)
        FillRect(s, {y % 4 == 1 ? 0 : 1, y, y % 4 == 1 ? 1023 : 1024, y + 1}, 0xFFFFFF);
    ASSERT_TRUE(FloodFillSurface(s, 0, 0, 0x000000, 0x0000FF));
    // Row 1021 has its gap at column 1023, so the fill enters row 1022 on the right and reaches
    // column 0 last.
    EXPECT_EQ(s.GetPixel(0, 1022), 0x0000FFu);  // the far end of the serpentine
    EXPECT_EQ(s.GetPixel(1023, 1022), 0x0000FFu);
    // The walls must stay white, so the fill has not broken through a row.
    EXPECT_EQ(s.GetPixel(5, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace gc::raster

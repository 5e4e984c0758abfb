/*
 * Checks the drawing of an enlarged canvas into memory that stands in for a screen, and the dotted
 * outline drawn over it. A few tests pin exact pixels of RenderGrid and InvertDottedOutline. The
 * others take one whole render or outline as the reference and compare the partial ways of drawing
 * with it: by area, by band, by blocks and through a sub-buffer. The partial results start from a
 * fill that the drawing cannot produce or would change, so a pixel missed inside the area or
 * touched outside it shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/grid_render.h"

namespace gc {
namespace {

// A screen buffer with its own storage, read back as text: 'k' key colour, 'r'
// red, 'w' white, 'K' and 'R' their inversions, '?' anything else.
struct Screen {
    // The view points into pixels and owns nothing. pixels has to be declared before view, because
    // members are initialised in that order and view takes its data pointer. A copy of a Screen
    // would still have its view on the first one's storage, so the tests pass the view on and
    // leave the Screen in place.
    Screen(int w, int h, ScreenPixel fill = 0xFF000000u)
        : pixels(static_cast<std::size_t>(w * h), fill), view{pixels.data(), w, h, w} {}
    std::vector<ScreenPixel> pixels;
    ScreenBuffer view;

    // Inverting flips the 24 colour bits and leaves the top byte alone, so red 0xFFFF0000 turns
    // into 0xFF00FFFF. Inverted white is black, which has no letter of its own and reads as '?'.
    std::vector<std::string> Text() const {
        std::vector<std::string> rows;
        for (int y = 0; y < view.height; ++y) {
            std::string row;
            for (int x = 0; x < view.width; ++x) {
                const ScreenPixel p = view.Row(y)[x];
                if (p == ToScreenPixel(TransparentKey))
                    row += 'k';
                else if (p == (ToScreenPixel(TransparentKey) ^ 0xFFFFFFu))
                    row += 'K';
                else if (p == 0xFFFF0000u)
                    row += 'r';
                else if (p == 0xFF00FFFFu)
                    row += 'R';
                else if (p == 0xFFFFFFFFu)
                    row += 'w';
                else
                    row += '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST(GridRender, EveryImagePixelBecomesOneSolidBlock) {
    Canvas canvas = MakeCanvas();
    canvas.SetPixel(0, 0, raster::Rgb(255, 0, 0));
    canvas.SetPixel(31, 31, raster::Rgb(255, 255, 255));
    canvas.SetPixel(5, 9, raster::Rgb(255, 0, 0));
    // Image pixel (5, 9) therefore fills columns 15 to 17 and rows 27 to 29.
    Screen screen(96, 96);  // three screen pixels per image pixel
    RenderGrid(canvas, 32, 32, screen.view);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Integer division takes a screen pixel back to its image pixel: x = 17 gives 5 and x
            // = 18 gives 6.
            const ScreenPixel want = ToScreenPixel(canvas.GetPixel(x / 3, y / 3));
            ASSERT_EQ(screen.view.Row(y)[x], want) << x << "," << y;
        }
    }
    EXPECT_EQ(screen.view.Row(0)[0], 0xFFFF0000u);  // XRGB: red in bits 16-23
}

TEST(GridRender, SidesThatAreNotMultiplesUseNearestPixels) {
    raster::Surface source(2, 2);
    source.SetPixel(0, 0, raster::Rgb(255, 0, 0));
    source.SetPixel(1, 0, TransparentKey);
    source.SetPixel(0, 1, raster::Rgb(255, 255, 255));
    source.SetPixel(1, 1, raster::Rgb(255, 0, 0));
    // Source column x * 2 / 5 is 0, 0, 0, 1, 1 and source row y * 2 / 3 is 0, 0, 1, both rounded
    // down. The left and top source pixels get the larger share.
    Screen screen(5, 3);
    RenderGrid(source, 2, 2, screen.view);
    // clang-format off
    EXPECT_EQ(screen.Text(), (std::vector<std::string>{"rrrkk",
                                                       "rrrkk",
                                                       "wwwrr"}));
    // clang-format on
}

TEST(GridRender, NothingHappensForEmptyOrNullInputs) {
    Canvas canvas = MakeCanvas();
    // The canvas is all key colour, so any drawing would turn a white pixel into 'k'.
    Screen screen(4, 4, 0xFFFFFFFFu);
    RenderGrid(canvas, 0, 32, screen.view);
    RenderGrid(raster::Surface(), 32, 32, screen.view);
    // This call has no pixels to write to and does not involve screen, so the test only asks that
    // it returns.
    RenderGrid(canvas, 32, 32, ScreenBuffer{});
    EXPECT_EQ(screen.Text(), (std::vector<std::string>(4, "wwww")));
    // A source extent beyond the surface is clipped to it.
    RenderGrid(canvas, 1000, 1000, screen.view);
    // Without the clipping most of the screen would map to source pixels outside the 32 by 32
    // surface.
    EXPECT_EQ(screen.Text(), (std::vector<std::string>(4, "kkkk")));
}

TEST(GridRender, OutlineInvertsEveryOtherPixelOnceInsideTheBox) {
    struct Case {
        raster::Rect rect;
        std::vector<std::string> want;
    };
    // Right and bottom are exclusive, and the count starts at 0 in the top-left corner with even
    // positions inverted. For {1, 1, 6, 5} the top edge takes 0 to 4 and inverts x = 1, 3 and 5.
    // The right edge takes 5 to 7 and inverts (5, 3), the bottom takes 8 to 11 and inverts (4, 4)
    // and (2, 4), and the left ends with 12 at (1, 3).
    const std::vector<Case> cases = {
        // Clockwise from the top-left corner; corners are inverted at most once.
        // clang-format off
        {{1, 1, 6, 5}, {"wwwwwww",
                        "wRwRwRw",
                        "wwwwwww",
                        "wRwwwRw",
                        "wwRwRww",
                        "wwwwwww"}},
        // An inverted box gives the same outline as the normalised one.
        {{6, 5, 1, 1}, {"wwwwwww",
                        "wRwRwRw",
                        "wwwwwww",
                        "wRwwwRw",
                        "wwRwRww",
                        "wwwwwww"}},
        // One pixel high, one wide, one pixel, empty.
        {{0, 2, 7, 3}, {"wwwwwww",
                        "wwwwwww",
                        "RwRwRwR",
                        "wwwwwww",
                        "wwwwwww",
                        "wwwwwww"}},
        {{3, 0, 4, 6}, {"wwwRwww",
                        "wwwwwww",
                        "wwwRwww",
                        "wwwwwww",
                        "wwwRwww",
                        "wwwwwww"}},
        {{2, 2, 3, 3}, {"wwwwwww",
                        "wwwwwww",
                        "wwRwwww",
                        "wwwwwww",
                        "wwwwwww",
                        "wwwwwww"}},
        // clang-format on
        {{2, 2, 2, 5}, std::vector<std::string>(6, "wwwwwww")},
        // Reaching past the buffer: the visible part keeps the phase it has
        // along the whole outline.
        // clang-format off
        {{-1, -1, 4, 3}, {"wwwwwww",
                          "wwwRwww",
                          "RwRwwww",
                          "wwwwwww",
                          "wwwwwww",
                          "wwwwwww"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        // A pixel inverted twice returns to this fill and reads as untouched, so a corner visited
        // by two edges would break the expected picture.
        Screen screen(7, 6, 0xFF00FFFFu);  // inverts to red
        InvertDottedOutline(screen.view, c.rect);
        std::vector<std::string> got = screen.Text();
        // Read the inverted pixels as 'R', the untouched ones as 'w'.
        for (std::string& row : got)
            for (char& ch : row) ch = ch == 'r' ? 'R' : 'w';
        EXPECT_EQ(got, c.want) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                               << c.rect.bottom;
    }
}

TEST(GridRender, HugeOutlinesOnlyTouchTheBuffer) {
    Screen screen(8, 8, 0xFFFFFFFFu);
    // The width is 4000000000, more than a 32-bit int holds, so the extent cannot be worked out in
    // plain int. Walking the outline pixel by pixel from its corner would also take billions of
    // steps.
    InvertDottedOutline(screen.view, {-2000000000, 3, 2000000000, 2000000000});
    // Only the top edge crosses the buffer, at row 3.
    int inverted = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (screen.view.Row(y)[x] != 0xFFFFFFFFu) {
                // The left, right and bottom edges lie far outside, so a hit in another row would
                // mean a wrapped coordinate.
                EXPECT_EQ(y, 3);
                ++inverted;
            }
    // The corner is an even distance from column 0, so the pattern inverts columns 0, 2, 4 and 6.
    EXPECT_EQ(inverted, 4);
}

TEST(GridRender, AnAreaGetsExactlyTheWholeRendersPixelsAndNothingElse) {
    Canvas canvas = MakeCanvas();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) canvas.SetPixel(x, y, raster::Rgb(x * 8, y * 8, x ^ y));
    // Sides that are whole multiples of 32 and sides that are not.
    for (const auto& [w, h] : {std::pair{64, 64}, std::pair{100, 77}, std::pair{20, 45}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen whole(w, h);
        RenderGrid(canvas, 32, 32, whole.view);
        // These are in source cells, not screen pixels: everything, a single cell, an inner part,
        // the last cell, one reaching past three sides, and one wholly to the right of the grid,
        // which must draw nothing.
        const raster::Rect cellAreas[] = {{0, 0, 32, 32},   {3, 5, 4, 6},    {10, 2, 31, 9},
                                          {31, 31, 32, 32}, {-4, -4, 2, 40}, {40, 0, 50, 5}};
        for (const raster::Rect& cells : cellAreas) {
            // The fill's red byte is 0x12, or 18, while the canvas has only multiples of 8 in red.
            // No rendered pixel can be mistaken for an untouched one.
            Screen part(w, h, 0xFF123456u);
            const raster::Rect area =
                ScreenAreaOfCells(part.view.width, part.view.height, 32, 32, cells);
            // Must pick the same source pixel for a position as the full render does, whatever the
            // area's corner. Scaling afresh from that corner would shift the blocks at sizes such
            // as 100 by 77.
            RenderGridArea(canvas, 32, 32, part.view, area);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(part.view.Row(y)[x],
                              area.Contains(x, y) ? whole.view.Row(y)[x] : 0xFF123456u)
                        << x << "," << y;
        }
    }
}

TEST(GridRender, ABandHoldsOnlyItsAreaWithTheWholeRendersPixels) {
    Canvas canvas = MakeCanvas();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) canvas.SetPixel(x, y, raster::Rgb(x * 8, y * 8, x ^ y));
    for (const auto& [w, h] : {std::pair{64, 64}, std::pair{100, 77}}) {
        Screen whole(w, h);
        RenderGrid(canvas, 32, 32, whole.view);
        // The whole screen, a strip one row high, and the last 5 by 3 pixels in the bottom-right
        // corner.
        for (const raster::Rect& area : {raster::Rect{0, 0, w, h}, raster::Rect{7, 9, 31, 10},
                                         raster::Rect{w - 5, h - 3, w, h}}) {
            SCOPED_TRACE(testing::Message()
                         << w << "x" << h << " at " << area.left << "," << area.top);
            // One pixel wider than the area: the spare column stays as it was.
            Screen band(area.Width() + 1, area.Height(), 0xFF123456u);
            // The band's own (0, 0) stands for (area.left, area.top) on the full screen. The full
            // size is passed beside it because the scale depends on w and h, which the small
            // buffer does not tell.
            RenderGridBand(canvas, 32, 32, w, h, band.view, area);
            for (int y = 0; y < area.Height(); ++y) {
                for (int x = 0; x < area.Width(); ++x)
                    ASSERT_EQ(band.view.Row(y)[x], whole.view.Row(area.top + y)[area.left + x]);
                // The band is wider than the area, so drawing has to stop at the area's width and
                // not at the buffer's.
                ASSERT_EQ(band.view.Row(y)[area.Width()], 0xFF123456u);
            }
        }
    }
}

TEST(GridRender, BlocksTileTheAreaWithTheWholeRendersPixels) {
    // The run length is 1 + y % 4. Row 0 has lone red pixels at x = 0, 3, 6 and so on; row 3 has
    // red from x = 8 to 11, where 8 / 4 + 3 / 3 = 3.
    Canvas canvas = MakeCanvas();
    // Runs of one colour along the rows, of several lengths, and lone pixels.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            canvas.SetPixel(x, y,
                            (x / (1 + y % 4) + y / 3) % 3 == 0 ? raster::Rgb(255, 0, 0)
                                                               : raster::Rgb(x * 8, y, 7));
    // sourceSide may be less than the canvas's 32: with 16, only the top-left 16 by 16 pixels are
    // spread over the screen, 6 by 5 screen pixels each at 96 by 80.
    struct Case {
        int sourceSide, w, h;
    };
    // Whole multiples, sides that are not, a screen smaller than the source,
    // and the grid of a 16 by 16 picture.
    for (const Case& c :
         {Case{32, 64, 64}, Case{32, 100, 77}, Case{32, 20, 13}, Case{16, 96, 80}}) {
        Screen whole(c.w, c.h);
        RenderGrid(canvas, c.sourceSide, c.sourceSide, whole.view);
        // The leftover entry checks that ScreenBlocks replaces the list's contents. If it
        // appended, the extra pixel would raise the covered count. The list is also reused from
        // one area to the next.
        std::vector<ScreenBlock> blocks{ScreenBlock{{0, 0, 1, 1}, 0}};
        for (const raster::Rect& area :
             {raster::Rect{0, 0, c.w, c.h}, raster::Rect{7, 9, 31, 10}, raster::Rect{3, 2, 4, 12},
              raster::Rect{c.w - 5, c.h - 3, c.w + 9, c.h + 4}, raster::Rect{5, 5, 5, 9}}) {
            SCOPED_TRACE(testing::Message() << c.sourceSide << " on " << c.w << "x" << c.h << " at "
                                            << area.left << "," << area.top);
            ScreenBlocks(canvas, c.sourceSide, c.sourceSide, c.w, c.h, area, blocks);
            // An area may pass the screen's edge: the fourth keeps just its 5 by 3 pixels on
            // screen. The fifth has no width, so its blocks must cover nothing.
            const raster::Rect clipped = area.Intersected(raster::Rect{0, 0, c.w, c.h});
            Screen painted(c.w, c.h, 0xFF123456u);
            long covered = 0;
            for (const ScreenBlock& block : blocks) {
                ASSERT_FALSE(block.area.IsEmpty());
                // Equal to its own intersection means that the block lies wholly inside the
                // clipped area, which also keeps the painting loop below within the buffer.
                ASSERT_EQ(block.area.Intersected(clipped), block.area);
                covered += static_cast<long>(block.area.Width()) * block.area.Height();
                for (int y = block.area.top; y < block.area.bottom; ++y)
                    for (int x = block.area.left; x < block.area.right; ++x)
                        painted.view.Row(y)[x] = block.pixel;
            }
            // No block overlaps another: together exactly the area.
            EXPECT_EQ(covered, static_cast<long>(clipped.Width()) * clipped.Height());
            // The count alone could hide a gap made up for by an overlap. Here a gap would keep
            // the fill colour and fail, and the two checks together prove an exact tiling.
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    ASSERT_EQ(painted.view.Row(y)[x],
                              clipped.Contains(x, y) ? whole.view.Row(y)[x] : 0xFF123456u)
                        << x << "," << y;
        }
    }
    // A run of one colour is one block per source row.
    Canvas plain = MakeCanvas();
    std::vector<ScreenBlock> blocks;
    // 4096 / 32 = 128 screen pixels per source pixel, so the area spans source columns 1 to 9 and
    // rows 2 and 3. Nine equal columns join into one block, but the two rows stay apart although
    // their colour is the same.
    ScreenBlocks(plain, 32, 32, 4096, 4096, raster::Rect{128, 256, 1280, 512}, blocks);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].area, (raster::Rect{128, 256, 1280, 384}));
    EXPECT_EQ(blocks[1].area, (raster::Rect{128, 384, 1280, 512}));
    // The list still holds the two blocks from above, so a source without pixels must clear it and
    // not just return.
    ScreenBlocks(raster::Surface(), 32, 32, 64, 64, raster::Rect{0, 0, 64, 64}, blocks);
    EXPECT_TRUE(blocks.empty());
}

TEST(GridRender, AnOutlineDrawnThroughASubBufferMatchesTheWholeOne) {
    const raster::Rect outline{5, 3, 41, 30};
    Screen whole(48, 40, 0xFFFFFFFFu);
    InvertDottedOutline(whole.view, outline);
    // The whole buffer, a piece of the top edge, the bottom-right corner, and a square strictly
    // inside the outline, where nothing may change.
    for (const raster::Rect& area : {raster::Rect{0, 0, 48, 40}, raster::Rect{6, 2, 20, 9},
                                     raster::Rect{30, 20, 48, 40}, raster::Rect{10, 10, 12, 12}}) {
        Screen part(48, 40, 0xFFFFFFFFu);
        // The sub-buffer's origin is the area's corner, so the outline is moved by the same
        // amount: for {6, 2, 20, 9} it becomes {-1, 1, 35, 28}. It is passed unclipped, because
        // the dots are counted from the outline's own corner. Cutting it to the area first would
        // start the count elsewhere and could swap dots and gaps.
        InvertDottedOutline(SubBuffer(part.view, area),
                            {outline.left - area.left, outline.top - area.top,
                             outline.right - area.left, outline.bottom - area.top});
        // The sub-buffer writes into part's own pixels, so the result is read from part. Outside
        // the area the white fill must have survived.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_EQ(part.view.Row(y)[x],
                          area.Contains(x, y) ? whole.view.Row(y)[x] : 0xFFFFFFFFu)
                    << x << "," << y;
    }
}

}  // namespace
}  // namespace gc

/*
 * Checks the sums that bring the square picture to paper. A percentage text becomes a side in
 * printer pixels, the side becomes a box centred on the page, and that box is scaled down onto a
 * preview sheet. Cell edges then share the side out among the image pixels, and a last test swaps
 * transparent pixels for white.
 */
#include <gtest/gtest.h>

#include <string>

#include "ascii_picture.h"
#include "core/print/print_geometry.h"

namespace gc::print {
namespace {

// The fraction counts: 4.6875 * 32 / 100 = 1.5 rounds to the even 2, and 0.5 to 0. Text without a
// number and negative numbers give 0.
TEST(PrintSide, LeadingNumberTimes32Over100HalvesToEven) {
    const struct {
        const char* text;
        int side;
    } cases[] = {
        {"100%", 32},   {"5000%", 1600}, {"1500%", 480}, {"150%", 48}, {"101%", 32},
        {"4.6875%", 2}, {"1.5625%", 0},  {"abc", 0},     {"", 0},      {"-100%", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintSide(c.text), c.side) << c.text;
}

TEST(PrintPlacement, CentredOnThePageWithHalvesToEven) {
    EXPECT_EQ(PrintPlacement(1000, 1400, 32), (PrintBox{484, 684, 32, 32}));
    // An odd difference puts the square half a pixel to the even side.
    EXPECT_EQ(PrintPlacement(1001, 1401, 32), (PrintBox{484, 684, 32, 32}));
    // (1003 - 32) / 2 = 485.5 goes up to 486, while 484.5 above goes down to 484.
    EXPECT_EQ(PrintPlacement(1003, 1403, 32), (PrintBox{486, 686, 32, 32}));
    // A square larger than the page starts before its edge.
    EXPECT_EQ(PrintPlacement(1000, 1000, 1600), (PrintBox{-300, -300, 1600, 1600}));
}

TEST(PreviewPlacement, ScalesThePageOntoTheSheet) {
    // Portrait and landscape sheets of a page eight times their size.
    EXPECT_EQ(PreviewPlacement(89, 121, 712, 968, 32), (PrintBox{42, 58, 4, 4}));
    EXPECT_EQ(PreviewPlacement(121, 89, 968, 712, 32), (PrintBox{58, 42, 4, 4}));
    // 1600 / 8 = 200, and (89 - 200) / 2 = -55.5 rounds to the even -56.
    EXPECT_EQ(PreviewPlacement(89, 121, 712, 968, 1600), (PrintBox{-56, -40, 200, 200}));
    // A page without width gives the empty box instead of a division by zero.
    EXPECT_EQ(PreviewPlacement(89, 121, 0, 968, 32), PrintBox{});
}

TEST(PrintCellEdges, EachPrinterPixelShowsItsNearestImagePixel) {
    for (const int side : {1, 31, 32, 33, 48, 1600, 1601}) {
        const auto edges = PrintCellEdges(side);
        EXPECT_EQ(edges.front(), 0);
        EXPECT_EQ(edges.back(), side);
        int cell = 0;
        // Cell k owns the pixels from edges[k] up to, not including, edges[k + 1].
        for (int d = 0; d < side; ++d) {
            while (edges[cell + 1] <= d) ++cell;
            ASSERT_EQ(cell, d * kCanvasSide / side) << "side " << side << " pixel " << d;
        }
    }
    EXPECT_EQ(PrintCellEdges(1600)[1], 50);
    EXPECT_EQ(PrintCellEdges(0).back(), 0);
}

TEST(PaperPicture, TransparentPixelsTurnWhiteOthersStay) {
    Canvas canvas = MakeCanvas();
    canvas.SetPixel(0, 0, raster::Rgb(255, 0, 0));
    canvas.SetPixel(31, 31, raster::Rgb(254, 254, 254));
    canvas.SetPixel(5, 7, 0x0081C0FF);  // one step from the key: an ordinary colour
    const Canvas paper = PaperPicture(canvas);
    EXPECT_EQ(paper.GetPixel(0, 0), raster::Rgb(255, 0, 0));
    EXPECT_EQ(paper.GetPixel(31, 31), raster::Rgb(254, 254, 254));
    EXPECT_EQ(paper.GetPixel(5, 7), 0x0081C0FFu);
    EXPECT_EQ(paper.GetPixel(1, 0), raster::Rgb(255, 255, 255));
    EXPECT_EQ(canvas.GetPixel(1, 0), TransparentKey);
}

}  // namespace
}  // namespace gc::print

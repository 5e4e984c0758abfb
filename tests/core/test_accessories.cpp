#include <gtest/gtest.h>

#include <string>

#include "accessories/memory_readout.h"
#include "accessories/print_geometry.h"
#include "ascii_picture.h"

namespace gc::accessories {
namespace {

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
    EXPECT_EQ(PrintPlacement(1003, 1403, 32), (PrintBox{486, 686, 32, 32}));
    // A square larger than the page starts before its edge.
    EXPECT_EQ(PrintPlacement(1000, 1000, 1600), (PrintBox{-300, -300, 1600, 1600}));
}

TEST(PreviewPlacement, ScalesThePageOntoTheSheet) {
    // Portrait and landscape sheets of a page eight times their size.
    EXPECT_EQ(PreviewPlacement(89, 121, 712, 968, 32), (PrintBox{42, 58, 4, 4}));
    EXPECT_EQ(PreviewPlacement(121, 89, 968, 712, 32), (PrintBox{58, 42, 4, 4}));
    EXPECT_EQ(PreviewPlacement(89, 121, 712, 968, 1600), (PrintBox{-56, -40, 200, 200}));
    EXPECT_EQ(PreviewPlacement(89, 121, 0, 968, 32), PrintBox{});
}

TEST(PrintCellEdges, EachPrinterPixelShowsItsNearestImagePixel) {
    for (const int side : {1, 31, 32, 33, 48, 1600, 1601}) {
        const auto edges = PrintCellEdges(side);
        EXPECT_EQ(edges.front(), 0);
        EXPECT_EQ(edges.back(), side);
        int cell = 0;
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

TEST(MemoryReadout, FromMeminfoFixtures) {
    const std::string dir = GC_FIXTURES_DIR "/meminfo/";
    // 24 GB, beyond what a 32-bit count of bytes could hold.
    EXPECT_EQ(ReadMemoryFile(dir + "24gb.txt"), (MemoryReadout{"24102 Mb", "66%"}));
    // An older kernel without MemAvailable: MemFree + Buffers + Cached.
    EXPECT_EQ(ReadMemoryFile(dir + "no_memavailable.txt"), (MemoryReadout{"512 Mb", "63%"}));
    EXPECT_EQ(ReadMemoryFile(dir + "missing.txt"), (MemoryReadout{"?", "?"}));
}

TEST(MemoryReadout, OddTexts) {
    const struct {
        const char* text;
        MemoryReadout readout;
    } cases[] = {
        {"", {"?", "?"}},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", {"?", "?"}},
        {"MemTotal: abc kB\n", {"?", "?"}},
        {"MemTotal: 99999999999999999999999 kB\n", {"?", "?"}},
        {"MemTotalX: 2048 kB\nMemTotal: 1023 kB\n", {"0 Mb", "?"}},
        {"MemTotal: 8589934592 kB\nMemAvailable: 8589934592 kB", {"8388608 Mb", "100%"}},
        // More available than there is counts as all of it.
        {"MemTotal: 2048 kB\nMemAvailable: 4096 kB\n", {"2 Mb", "100%"}},
        // A share in use of exactly one half rounds to the even neighbour.
        {"MemTotal:\t200 kB\nMemAvailable:\t101 kB\n", {"0 Mb", "50%"}},
        {"MemTotal: 200 kB\nMemAvailable: 99 kB\n", {"0 Mb", "50%"}},
        {"MemTotal: 200 kB\nMemAvailable: 97 kB\n", {"0 Mb", "48%"}},
        // The fallback needs all three fields.
        {"MemTotal: 2048 kB\nMemFree: 1024 kB\nCached: 10 kB\n", {"2 Mb", "?"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadMemory(c.text), c.readout) << c.text;
}

}  // namespace
}  // namespace gc::accessories

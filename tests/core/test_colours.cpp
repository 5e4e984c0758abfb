// The colour wells at start-up, the colour chart and picking from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/canvas/canvas.h"
#include "core/colours/colours.h"
#include "core/reduce/reduce.h"

namespace gc {
namespace {

using raster::BlueOf;
using raster::Colour;
using raster::GreenOf;
using raster::RedOf;

// The first sixteen wells must follow the 4-bit reduction table in order. The two greys at 7 and 8
// are checked by value as well, because swapping them would still look plausible.
TEST(Wells, StartUpColours) {
    const auto wells = StartupWellColours(StandardPalette16);
    const auto table = ReductionTable(4);
    ASSERT_EQ(table.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(wells[i], table[i]) << i;
    EXPECT_EQ(wells[7], 0x00808080u);
    EXPECT_EQ(wells[8], 0x00C0C0C0u);
    EXPECT_EQ(wells[16], 0x00004080u);
    EXPECT_EQ(wells[17], 0x000080FFu);
    EXPECT_EQ(wells[18], 0x003F9AB0u);
    EXPECT_EQ(wells[19], 0x00CCA50Du);
    EXPECT_EQ(wells[kTransparentWell], TransparentKey);

    // The table's quads are blue, green, red: a table of one red entry gives red.
    std::array<std::uint8_t, 64> quads{};
    // Byte 2 of the first four-byte entry is red, whereas a Colour keeps red in its lowest byte,
    // so the expected value is 0x000000FF. Copying the quad unchanged into a Colour would give
    // blue.
    quads[2] = 0xFF;
    EXPECT_EQ(StartupWellColours(quads)[0], 0x000000FFu);
}

// From well 0 at x 48, well 15 is seven steps on (48 + 7 * 16 = 160) and well 18 is nine (192).
// Well 20 at 244 is 196 from the start, not a multiple of 16, so it stands off the grid.
TEST(Wells, LayoutInTwoRowsWithASixteenPixelPitch) {
    EXPECT_EQ(WellPositionOf(0).x, 48);
    EXPECT_EQ(WellPositionOf(0).y, 8);
    EXPECT_EQ(WellPositionOf(15).x, 160);
    EXPECT_EQ(WellPositionOf(15).y, 24);
    EXPECT_EQ(WellPositionOf(18).x, 192);
    EXPECT_EQ(WellPositionOf(20).x, 244);
    EXPECT_EQ(WellPositionOf(20).y, 24);
}

// Each channel is held to the tolerance separately, bounds included, so a large error in one
// cannot be offset by the others.
bool Near(Colour c, int r, int g, int b, int tolerance) {
    return std::abs(RedOf(c) - r) <= tolerance && std::abs(GreenOf(c) - g) <= tolerance &&
           std::abs(BlueOf(c) - b) <= tolerance;
}

TEST(ColourChart, CubeSeenFromBlackWithCornersTrianglesAndRamp) {
    const raster::Surface chart = MakeColourChart();
    ASSERT_EQ(chart.Width(), kChartWidth);
    ASSERT_EQ(chart.Height(), kChartHeight);

    EXPECT_TRUE(Near(chart.GetPixel(73, 75), 0, 0, 0, 6));  // the black centre
    EXPECT_EQ(chart.GetPixel(1, 1), 0x00C0C0C0u);           // the background
    EXPECT_EQ(chart.GetPixel(145, 145), 0x00C0C0C0u);

    // Near each corner of the hexagon its full colour.
    struct Corner {
        int x, y, r, g, b;
    };
    // Walking round the hexagon, neighbouring corners differ in a single channel: red, magenta,
    // blue, cyan, green, yellow. The samples sit slightly inside the tips, hence the wide
    // tolerance of 40.
    const Corner corners[] = {
        {73, 14, 255, 0, 0},    {130, 44, 255, 0, 255}, {130, 106, 0, 0, 255},
        {73, 136, 0, 255, 255}, {16, 106, 0, 255, 0},   {16, 44, 255, 255, 0},
    };
    for (const Corner& c : corners)
        EXPECT_TRUE(Near(chart.GetPixel(c.x, c.y), c.r, c.g, c.b, 40))
            << c.x << "," << c.y << ": " << std::hex << chart.GetPixel(c.x, c.y);

    // Every pixel of the cube lies on a face through black: one channel is 0.
    for (int y = 0; y < kChartHeight; ++y)
        for (int x = 0; x < 146; ++x) {
            // The scan stops at x 145, short of the grey ramp, whose pixels have no zero channel
            // in general. Background pixels are skipped for the same reason.
            const Colour c = chart.GetPixel(x, y);
            if (c == 0x00C0C0C0u) continue;
            ASSERT_EQ(std::min({RedOf(c), GreenOf(c), BlueOf(c)}), 0) << x << "," << y;
        }

    // The primary triangles just outside their corners.
    EXPECT_EQ(chart.GetPixel(73, 5), 0x000000FFu);
    EXPECT_EQ(chart.GetPixel(2, 109), 0x0000FF00u);
    EXPECT_EQ(chart.GetPixel(143, 109), 0x00FF0000u);

    // The ramp: grey, near white at the top, black at the bottom, darker downwards.
    int previous = 256;
    // The previous value starts at 256, above any channel, so the first row passes. Equal
    // neighbouring rows are allowed; only a step back towards light fails.
    for (int y = 6; y <= 142; ++y) {
        const Colour c = chart.GetPixel(160, y);
        ASSERT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << y;
        ASSERT_LE(RedOf(c), previous) << y;
        previous = RedOf(c);
        // Columns 150 and 169 are the outermost of the ramp; 170 is background again.
        EXPECT_EQ(chart.GetPixel(150, y), c);
        EXPECT_EQ(chart.GetPixel(169, y), c);
    }
    EXPECT_GE(RedOf(chart.GetPixel(160, 6)), 240);
    EXPECT_EQ(chart.GetPixel(160, 142), 0u);
    EXPECT_EQ(chart.GetPixel(160, 143), 0x00C0C0C0u);
    EXPECT_EQ(chart.GetPixel(170, 50), 0x00C0C0C0u);
}

TEST(ColourChart, ThumbnailIsTheAreaAverage) {
    const raster::Surface chart = MakeColourChart();
    const raster::Surface thumb = MakeChartThumbnail(chart);
    ASSERT_EQ(thumb.Width(), kThumbnailWidth);
    ASSERT_EQ(thumb.Height(), kThumbnailHeight);
    // An average over background alone must return the background exactly, while samples over
    // mixed areas only get loose bounds.
    EXPECT_EQ(thumb.GetPixel(0, 0), 0x00C0C0C0u);            // all background
    EXPECT_TRUE(Near(thumb.GetPixel(21, 14), 0, 0, 0, 40));  // over the centre
    // Over the ramp: light at the top, dark at the bottom.
    EXPECT_GT(RedOf(thumb.GetPixel(46, 2)), 200);
    EXPECT_LT(RedOf(thumb.GetPixel(46, 27)), 60);
}

TEST(ColourChart, PickingAndLeaving) {
    const raster::Surface chart = MakeColourChart();
    EXPECT_EQ(ChartPixelAt(chart, 160, 10), chart.GetPixel(160, 10));
    // Fractions are cut off, not rounded: 73.9 picks column 73. A negative such as -0.5 must be
    // refused before that cut, which would turn it into column 0.
    EXPECT_EQ(ChartPixelAt(chart, 73.9, 75.9), chart.GetPixel(73, 75));
    EXPECT_EQ(ChartPixelAt(chart, 0, 0), chart.GetPixel(0, 0));
    EXPECT_FALSE(ChartPixelAt(chart, -0.5, 3).has_value());
    EXPECT_FALSE(ChartPixelAt(chart, 174, 3).has_value());
    EXPECT_FALSE(ChartPixelAt(chart, 3, 148).has_value());

    struct Case {
        double x, y;
        bool left, right, other;
        ChartMove action;
    };
    // Position is decided before buttons: on row or column 0, or past the far edges, the chart
    // closes even with a button held, although ChartPixelAt still returns a colour at (0,0).
    // Inside, exactly one of left and right must be down, with no other button.
    const Case cases[] = {
        {0, 50, true, false, false, ChartMove::Close},
        {50, 0, true, false, false, ChartMove::Close},
        {174, 50, false, false, false, ChartMove::Close},
        {50, 148, false, false, false, ChartMove::Close},
        {-3, -3, false, true, false, ChartMove::Close},
        {1, 1, true, false, false, ChartMove::PickLeft},
        {173.5, 147.5, false, true, false, ChartMove::PickRight},
        {50, 50, true, true, false, ChartMove::Nothing},
        {50, 50, true, false, true, ChartMove::Nothing},
        {50, 50, false, false, false, ChartMove::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartMoveAction(c.x, c.y, c.left, c.right, c.other), c.action)
            << c.x << "," << c.y;
}

}  // namespace
}  // namespace gc

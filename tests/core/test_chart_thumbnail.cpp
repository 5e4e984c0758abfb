// The stored chart thumbnail the window shows at start-up is the one the chart
// code draws. When the chart's drawing changes, the failure prints the new
// contents of src/core/colours/chart_thumbnail_pixels.inc.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/colours/colours.h"

namespace gc {
namespace {

std::string PixelRows(const raster::Surface& s) {
    std::string text;
    char cell[16];
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            if (x % 8 == 0) text += "   ";
            std::snprintf(cell, sizeof cell, " 0x%06X,", s.GetPixel(x, y));
            text += cell;
            if (x % 8 == 7 || x == s.Width() - 1) text += '\n';
        }
    return text;
}

TEST(ColourChart, StoredThumbnailIsTheDrawnOne) {
    const raster::Surface drawn = MakeChartThumbnail(MakeColourChart());
    const raster::Surface stored = StoredChartThumbnail();
    ASSERT_EQ(stored.Width(), kThumbnailWidth);
    ASSERT_EQ(stored.Height(), kThumbnailHeight);
    int differing = 0;
    for (int y = 0; y < kThumbnailHeight; ++y)
        for (int x = 0; x < kThumbnailWidth; ++x)
            differing += stored.GetPixel(x, y) != drawn.GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "pixel rows of the drawn thumbnail:\n" << PixelRows(drawn);
}

}  // namespace
}  // namespace gc

// The colour wells, the colour chart picture and its thumbnail, and picking
// from the chart.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/raster/surface.h"

namespace gc {

constexpr int kWellCount = 21;
constexpr int kTransparentWell = 20;

// Colours of the 21 wells at start-up: wells 0 to 15 from the 16-entry table
// of 4-byte (blue, green, red, reserved) entries, then the four design colours,
// then TransparentKey.
std::array<raster::Colour, kWellCount> StartupWellColours(
    std::span<const std::uint8_t, 64> standardPalette16);

struct WellPosition {
    int x = 0;
    int y = 0;
};
// Top-left of well i (0 to 20) in the colour strip.
WellPosition WellPositionOf(int well);

// The colour chart: 174 by 148.
constexpr int kChartWidth = 174;
constexpr int kChartHeight = 148;
// The main window's reduced copy.
constexpr int kThumbnailWidth = 50;
constexpr int kThumbnailHeight = 29;

// The chart picture: on grey 192 the RGB cube seen along its black-white
// diagonal (a hexagon, black at the centre, red at the top), small red, green
// and blue triangles at the primary corners, and a grey ramp at the right.
raster::Surface MakeColourChart();
// The chart shrunk to 50 by 29 by area averaging.
raster::Surface MakeChartThumbnail(const raster::Surface& chart);
// MakeChartThumbnail(MakeColourChart()) from stored pixels, without drawing
// the chart: what the window shows at start-up.
raster::Surface StoredChartThumbnail();

// The chart pixel at a pointer position in chart pixels (floor of each
// coordinate); nullopt outside the picture.
std::optional<raster::Colour> ChartPixelAt(const raster::Surface& chart, double x, double y);

// What a pointer move over the chart does: Close when it has left (x <= 0,
// y <= 0, x >= 174 or y >= 148: row 0 and column 0 count as outside), picks
// for exactly the left or exactly the right button held, nothing otherwise.
enum class ChartMove { Close, PickLeft, PickRight, Nothing };
ChartMove ChartMoveAction(double x, double y, bool leftHeld, bool rightHeld, bool otherHeld);

}  // namespace gc

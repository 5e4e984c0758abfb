#include "core/colours/colours.h"

#include <algorithm>
#include <cmath>

#include "core/raster/ops.h"

namespace gc {

using raster::Colour;
using raster::Rgb;
using raster::Surface;

namespace {

constexpr Colour kTransparentKey = 0x0080C0FF;
constexpr Colour kChartBackground = 0x00C0C0C0;

// The cube's projection: the hexagon's centre and its half-extents.
constexpr double kCentreX = 73.0;
constexpr double kCentreY = 75.0;
constexpr double kHalfHeight = 64.0;  // centre to the red (top) corner
constexpr double kHalfWidth = 65.0;   // centre to the left and right edges
const double kRoot3 = std::sqrt(3.0);

// Unit axes of red, green and blue in the picture plane (y up): red points up,
// green to the lower left, blue to the lower right; their sum is 0.
struct Vec {
    double x, y;
};
constexpr Vec kRedAxis{0.0, 1.0};

// Picture pixel centre (px, py) to plane coordinates: the corners lie at
// distance 1 from the centre.
Vec ToPlane(double px, double py) {
    return Vec{(px - kCentreX) / kHalfWidth * (kRoot3 / 2), (kCentreY - py) / kHalfHeight};
}
Vec ToPicture(Vec p) {
    return Vec{kCentreX + p.x / (kRoot3 / 2) * kHalfWidth, kCentreY - p.y * kHalfHeight};
}

int Channel(double amount) {
    return static_cast<int>(std::lround(std::clamp(amount, 0.0, 1.0) * 255.0));
}

// The visible faces are those through black: a point of the plane is
// a * red + b * green + c * blue with the smallest of a, b, c equal to 0.
// Inside the hexagon exactly when the largest is at most 1.
bool CubeColourAt(Vec p, Colour& colour) {
    // Solve with c = 0 (green axis (-sqrt3/2, -1/2)), then shift all three so
    // the smallest is 0 (adding the same amount to each leaves the point).
    const double b = -2.0 * p.x / kRoot3;
    const double a = p.y + b / 2.0;
    const double c = 0.0;
    const double low = std::min({a, b, c});
    const double r = a - low, g = b - low, bl = c - low;
    if (std::max({r, g, bl}) > 1.0) return false;
    colour = Rgb(Channel(r), Channel(g), Channel(bl));
    return true;
}

bool InTriangle(Vec p, Vec a, Vec b, Vec c) {
    auto side = [](Vec p, Vec q, Vec r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A small triangle just outside the corner in direction axis (plane units),
// its point towards the corner.
void MarkCorner(raster::Surface& chart, Vec axis, Colour colour) {
    const Vec corner = ToPicture(axis);
    // Outward direction and its normal in picture pixels (y down).
    const Vec out{axis.x, -axis.y};
    const Vec normal{-out.y, out.x};
    const Vec tip{corner.x + 2 * out.x, corner.y + 2 * out.y};
    const Vec base{corner.x + 8 * out.x, corner.y + 8 * out.y};
    const Vec b1{base.x + 4 * normal.x, base.y + 4 * normal.y};
    const Vec b2{base.x - 4 * normal.x, base.y - 4 * normal.y};
    const int x0 = static_cast<int>(std::floor(std::min({tip.x, b1.x, b2.x})));
    const int x1 = static_cast<int>(std::ceil(std::max({tip.x, b1.x, b2.x})));
    const int y0 = static_cast<int>(std::floor(std::min({tip.y, b1.y, b2.y})));
    const int y1 = static_cast<int>(std::ceil(std::max({tip.y, b1.y, b2.y})));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (InTriangle(Vec{x + 0.5, y + 0.5}, tip, b1, b2)) chart.SetPixel(x, y, colour);
}

}  // namespace

std::array<Colour, kWellCount> StartupWellColours(
    std::span<const std::uint8_t, 64> standardPalette16) {
    std::array<Colour, kWellCount> wells{};
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 4;
        wells[i] = Rgb(standardPalette16[at + 2], standardPalette16[at + 1], standardPalette16[at]);
    }
    wells[16] = 0x00004080;
    wells[17] = 0x000080FF;
    wells[18] = 0x003F9AB0;
    wells[19] = 0x00CCA50D;
    wells[kTransparentWell] = kTransparentKey;
    return wells;
}

WellPosition WellPositionOf(int well) {
    if (well >= 0 && well < 16) return WellPosition{48 + 16 * (well / 2), well % 2 == 0 ? 8 : 24};
    switch (well) {
        case 16:
            return WellPosition{176, 8};
        case 17:
            return WellPosition{176, 24};
        case 18:
            return WellPosition{192, 8};
        case 19:
            return WellPosition{192, 24};
        case kTransparentWell:
            return WellPosition{244, 24};
        default:
            return WellPosition{};
    }
}

raster::Surface MakeColourChart() {
    raster::Surface chart(kChartWidth, kChartHeight);
    chart.Fill(kChartBackground);

    for (int y = 0; y < kChartHeight; ++y)
        for (int x = 0; x < 146; ++x) {
            Colour colour = 0;
            if (CubeColourAt(ToPlane(x + 0.5, y + 0.5), colour)) chart.SetPixel(x, y, colour);
        }

    MarkCorner(chart, kRedAxis, Rgb(255, 0, 0));
    MarkCorner(chart, Vec{-kRoot3 / 2, -0.5}, Rgb(0, 255, 0));
    MarkCorner(chart, Vec{kRoot3 / 2, -0.5}, Rgb(0, 0, 255));

    // The grey ramp: near white at the top to black at the bottom.
    constexpr int kRampTop = 6, kRampBottom = 142;
    for (int y = kRampTop; y <= kRampBottom; ++y) {
        const int grey = static_cast<int>(
            std::lround(250.0 * (kRampBottom - y) / static_cast<double>(kRampBottom - kRampTop)));
        raster::FillRect(chart, raster::Rect{150, y, 170, y + 1}, Rgb(grey, grey, grey));
    }
    return chart;
}

raster::Surface MakeChartThumbnail(const raster::Surface& chart) {
    raster::Surface thumbnail(kThumbnailWidth, kThumbnailHeight);
    raster::StretchBlt(thumbnail, 0, 0, kThumbnailWidth, kThumbnailHeight, chart, 0, 0,
                       chart.Width(), chart.Height(), raster::StretchMode::Halftone);
    return thumbnail;
}

raster::Surface StoredChartThumbnail() {
    static constexpr Colour kPixels[kThumbnailWidth * kThumbnailHeight] = {
#include "core/colours/chart_thumbnail_pixels.inc"
    };
    raster::Surface thumbnail(kThumbnailWidth, kThumbnailHeight);
    for (int y = 0; y < kThumbnailHeight; ++y)
        for (int x = 0; x < kThumbnailWidth; ++x)
            thumbnail.SetPixel(x, y, kPixels[y * kThumbnailWidth + x]);
    return thumbnail;
}

std::optional<Colour> ChartPixelAt(const raster::Surface& chart, double x, double y) {
    const double fx = std::floor(x), fy = std::floor(y);
    if (!(fx >= 0 && fy >= 0 && fx < chart.Width() && fy < chart.Height())) return std::nullopt;
    return chart.GetPixel(static_cast<int>(fx), static_cast<int>(fy));
}

ChartMove ChartMoveAction(double x, double y, bool leftHeld, bool rightHeld, bool otherHeld) {
    if (!(x > 0 && y > 0 && x < kChartWidth && y < kChartHeight)) return ChartMove::Close;
    if (leftHeld && !rightHeld && !otherHeld) return ChartMove::PickLeft;
    if (rightHeld && !leftHeld && !otherHeld) return ChartMove::PickRight;
    return ChartMove::Nothing;
}

}  // namespace gc

/*
 * Paints the marks of the eraser, brush and spray straight onto a surface, and turns pointer
 * positions into the cells they are painted at. Callers convert with PointerCell first; the
 * drawing functions then add small offsets to that cell. SprayBurst keeps its random generator
 * local, so the same seed and arguments place the same points.
 */
#include "core/tools/freehand.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <iterator>

#include "core/canvas/typed_number.h"
#include "core/raster/ops.h"

namespace gc {

using raster::Brush;
using raster::Colour;
using raster::Pen;
using raster::Rect;
using raster::Surface;

namespace {

constexpr double kFarCell = 1 << 24;

// Splitmix64: small, fast, and the same sequence on every platform.
class SprayRandom {
  public:
    explicit SprayRandom(std::uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    double Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Dropping 11 bits leaves 53, which a double holds exactly, so the largest result stays
        // just below 1.
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

  private:
    std::uint64_t state_;
};

void SolidBox(raster::Surface& surface, int left, int top, int right, int bottom, Colour colour) {
    raster::DrawRectangle(surface, Rect{left, top, right, bottom}, Pen{colour, 1, false},
                          Brush{colour, false});
}

void SolidEllipse(raster::Surface& surface, int left, int top, int right, int bottom,
                  Colour colour) {
    raster::DrawEllipse(surface, Rect{left, top, right, bottom}, Pen{colour, 1, false},
                        Brush{colour, false});
}

void ThinLine(raster::Surface& surface, int x0, int y0, int x1, int y1, Colour colour) {
    raster::DrawLine(surface, x0, y0, x1, y1, Pen{colour, 1, false});
}

}  // namespace

int PointerCell(double position, int gridSide) {
    // With gridSide 320 a cell is 10 wide: position 57 gives cell 5 and -3 gives -1, where
    // truncation would give 0. A gridSide of zero or less uses size 1, which avoids a division by
    // zero.
    const double cellSize = gridSide > 0 ? gridSide / 32.0 : 1.0;
    const double cell = std::floor(position / cellSize);
    // NaN fails both comparisons below, so it is caught before the cast, which is undefined for
    // values an int cannot hold.
    if (std::isnan(cell)) return -static_cast<int>(kFarCell);
    if (cell < -kFarCell) return -static_cast<int>(kFarCell);
    if (cell > kFarCell) return static_cast<int>(kFarCell);
    return static_cast<int>(cell);
}

void DrawEraser(raster::Surface& surface, int cx, int cy, int eraserSize, Colour colour) {
    // This equals eraserSize + 2, so size 1 gives 3. FreehandHandler uses the same sum for its
    // repaint area; the two must change together.
    const int half = (2 * eraserSize + 4) / 2;
    SolidBox(surface, cx - half, cy - half, cx + half, cy + half, colour);
}

void DrawBrushStamp(raster::Surface& surface, int brushShape, int cx, int cy, Colour colour) {
    // Each stamp spans the cells (cx + x0, cy + y0) to (cx + x1, cy + y1).
    enum class Kind { Disc, Dot, Square, Line };
    struct Stamp {
        Kind kind;
        int x0, y0, x1, y1;
    };
    // brushShape indexes this table, so the order of rows matters. No offset may exceed
    // kMaxStampReach, or the reported repaint area would miss cells.
    static constexpr Stamp kStamps[] = {
        {Kind::Disc, -4, -4, 3, 3},   {Kind::Disc, -2, -2, 2, 2},   {Kind::Dot, 0, 0, 0, 0},
        {Kind::Square, -4, -4, 4, 4}, {Kind::Square, -3, -3, 2, 2}, {Kind::Square, -1, -1, 1, 1},
        {Kind::Line, -4, 4, 4, -4},   {Kind::Line, -3, 3, 2, -2},   {Kind::Line, -1, 1, 1, -1},
        {Kind::Line, -4, -4, 4, 4},   {Kind::Line, -3, -3, 2, 2},   {Kind::Line, -1, -1, 1, 1},
    };
    if (brushShape < 0 || brushShape >= static_cast<int>(std::size(kStamps))) return;
    const Stamp& s = kStamps[brushShape];
    const int x0 = cx + s.x0, y0 = cy + s.y0, x1 = cx + s.x1, y1 = cy + s.y1;
    switch (s.kind) {
        case Kind::Disc:
            SolidEllipse(surface, x0, y0, x1, y1, colour);
            break;
        case Kind::Dot:
            surface.SetPixel(x0, y0, colour);
            break;
        case Kind::Square:
            SolidBox(surface, x0, y0, x1, y1, colour);
            break;
        case Kind::Line:
            ThinLine(surface, x0, y0, x1, y1, colour);
            break;
    }
}

void SprayBurst(raster::Surface& surface, int sx, int sy, int spraySize, Colour colour,
                std::uint64_t seed) {
    SprayRandom random(seed);
    const double radius = 8.0 * spraySize + 9.0;
    const int points = 10 * spraySize + 10;
    for (int i = 0; i < points; ++i) {
        const double u1 = random.Next();
        const double u2 = random.Next();
        const double angle = u1 * 6.283185308;
        // u2 is below 1, so for size 2 the radius is 25 and a value just under 12.5 rounds to 12,
        // the limit in kMaxSprayDistance. A larger size would need a larger constant.
        const double d = RoundHalfEven(u2 * radius / 2.0);
        const double px = RoundHalfEven(d * std::cos(angle) + sx);
        const double py = RoundHalfEven(d * std::sin(angle) + sy);
        surface.SetPixel(static_cast<int>(px), static_cast<int>(py), colour);
    }
}

std::uint64_t TimeOfDaySeed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // 01:00:01.250 gives 3601 * 1000 + 250 = 3601250. Bursts within one millisecond share a seed
    // and so a pattern.
    return static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) *
               1000u +
           static_cast<std::uint64_t>(millis);
}

}  // namespace gc

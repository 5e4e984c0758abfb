#include "core/effects/rotation.h"

#include <cmath>

#include "core/canvas/typed_number.h"

namespace gc {

namespace {

// The program's own decimal constants for pi and its multiples.
constexpr double kPi = 3.141592654;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 6.283185308;
// The double nearest to 2 pi, the period of cos and sin.
constexpr double kPeriod = 6.283185307179586;

constexpr int kSide = kCanvasSide;
constexpr int kPivot = 16;

// The target cell of one coordinate, rounded halves to even; nothing when it
// falls outside the grid.
std::optional<int> Cell(double value) {
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= 0 && rounded <= kSide - 1)) return std::nullopt;
    return static_cast<int>(rounded);
}

}  // namespace

bool RotateFixed(Canvas& canvas, int angle) {
    if (angle != 90 && angle != 180 && angle != 270) return false;
    const Canvas old = canvas;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int last = kSide - 1;
            const Colour c = angle == 90    ? old.GetPixel(y, last - x)
                             : angle == 270 ? old.GetPixel(last - y, x)
                                            : old.GetPixel(last - x, last - y);
            canvas.SetPixel(x, y, c);
        }
    return true;
}

std::optional<double> CustomAngle(std::string_view answer) {
    const double value = ReadLeadingNumber(answer);
    if (value == 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

void RotateByAngle(Canvas& canvas, double angle, Colour background) {
    if (!std::isfinite(angle)) return;
    // Whole turns taken off once, so that cos and sin always see a small
    // argument; within half a turn either way this changes nothing.
    const double rho = std::remainder(-angle / 180 * kPi, kPeriod);
    Canvas out(kSide, kSide);
    out.Fill(background);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double dx = x - kPivot;
            const double dy = kPivot - y;
            const double alpha = dx == 0 ? kHalfPi : std::atan(std::fabs(dy / dx));
            double d;
            if (dy < 0)
                d = dx < 0 ? alpha + kPi : kTwoPi - alpha;
            else
                d = dx < 0 ? kPi - alpha : alpha;
            const double r = std::sqrt(dy * dy + dx * dx);
            const double g = d + rho;
            const auto col = Cell(std::cos(g) * r + kPivot);
            const auto row = Cell(kPivot - std::sin(g) * r);
            if (!col || !row) continue;
            const Colour c = canvas.GetPixel(x, y);
            out.SetPixel(*col, *row, c);
            if (*col <= kSide - 2) out.SetPixel(*col + 1, *row, c);
        }
    canvas = out;
}

}  // namespace gc

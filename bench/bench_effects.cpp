// The effects on the whole picture, each followed by the repaint it causes,
// against the whole-grid repaint alone at full-screen zoom. Goals: an effect
// with its repaint within 1.5 times the repaint; Custom rotation and the dialog
// previews cost the same whatever value is typed (compare the rows of one
// effect: angle 30 against 1e300, a Resample width of 32 against 32767).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/grid_render.h"
#include "core/effects/duotone.h"
#include "core/effects/earthquake.h"
#include "core/effects/resample.h"
#include "core/effects/rotation.h"
#include "core/effects/simple_effects.h"

namespace {

using gc::Canvas;

constexpr int kScreen = 2048;
const gc::raster::Rect kWhole{0, 0, 32, 32};

struct Screen {
    Screen()
        : pixels(static_cast<std::size_t>(kScreen) * kScreen),
          view{pixels.data(), kScreen, kScreen, kScreen} {}
    std::vector<gc::ScreenPixel> pixels;
    gc::ScreenBuffer view;
};

Canvas BusyCanvas() {
    Canvas canvas = gc::MakeCanvas();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + y) % 5 != 0) canvas.SetPixel(x, y, gc::raster::Rgb(x * 8, y * 8, x ^ y));
    return canvas;
}

void Run(benchmark::State& state, const std::function<void(Canvas&)>& effect) {
    Screen screen;
    const Canvas start = BusyCanvas();
    Canvas canvas = start;
    for (auto _ : state) {
        canvas = start;
        if (effect) effect(canvas);
        gc::RenderGrid(canvas, 32, 32, screen.view);
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_RepaintOnly(benchmark::State& state) { Run(state, nullptr); }
BENCHMARK(BM_RepaintOnly);

void BM_FlipThenRepaint(benchmark::State& state) { Run(state, gc::FlipHorizontal); }
BENCHMARK(BM_FlipThenRepaint);

void BM_InvertThenRepaint(benchmark::State& state) {
    Run(state, [](Canvas& c) { gc::InvertColours(c, kWhole); });
}
BENCHMARK(BM_InvertThenRepaint);

void BM_ReplaceColorThenRepaint(benchmark::State& state) {
    Run(state, [](Canvas& c) { gc::ReplaceColor(c, kWhole, gc::TransparentKey, 0xFF0000); });
}
BENCHMARK(BM_ReplaceColorThenRepaint);

void BM_ConvertToThenRepaint(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Run(state, [depth](Canvas& c) { gc::ConvertTo(c, depth); });
}
BENCHMARK(BM_ConvertToThenRepaint)->Arg(1)->Arg(4)->Arg(8);

void BM_PixelateThenRepaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Run(state, [n](Canvas& c) { gc::PixelateRect(c, 32, 32, n, c); });
}
BENCHMARK(BM_PixelateThenRepaint)->Arg(1)->Arg(2)->Arg(1 << 30);

void BM_ShadeRectThenRepaint(benchmark::State& state) {
    Run(state, [](Canvas& c) { gc::ShadeRect(c, 0, 0, 32, 32, gc::TransparentKey, 0xFA9630); });
}
BENCHMARK(BM_ShadeRectThenRepaint);

void BM_RotateFixedThenRepaint(benchmark::State& state) {
    Run(state, [](Canvas& c) { gc::RotateFixed(c, 90); });
}
BENCHMARK(BM_RotateFixedThenRepaint);

// The typed angle: 30, 1e6 and 1e300 degrees.
void BM_RotateByAngleThenRepaint(benchmark::State& state) {
    const double angles[] = {30, 1e6, 1e300};
    const double angle = angles[state.range(0)];
    Run(state, [angle](Canvas& c) { gc::RotateByAngle(c, angle, 0xFFFFFF); });
}
BENCHMARK(BM_RotateByAngleThenRepaint)->DenseRange(0, 2);

// The dialogs' previews, which OK applies as they are, by the typed value.
void BM_EarthquakePreview(benchmark::State& state) {
    const auto text = std::to_string(state.range(0));
    Run(state, [&text](Canvas& c) {
        c = gc::EarthquakeResult(c, kWhole, gc::QuakeIntensity(text, 32), false);
    });
}
BENCHMARK(BM_EarthquakePreview)->Arg(3)->Arg(32767);

void BM_DuotonePreview(benchmark::State& state) {
    Run(state, [](Canvas& c) { c = gc::DuotoneResult(c, kWhole, 0x0000FF); });
}
BENCHMARK(BM_DuotonePreview);

void BM_ResamplePreview(benchmark::State& state) {
    const auto text = std::to_string(state.range(0));
    Run(state, [&text](Canvas& c) {
        const int width = gc::ResampleValue(text);
        c = gc::ResampleResult(c, kWhole, {0, 0, width, 32});
    });
}
BENCHMARK(BM_ResamplePreview)->Arg(16)->Arg(32)->Arg(-32)->Arg(32767)->Arg(-32767);

}  // namespace

BENCHMARK_MAIN();

// The grid's repaint at full-screen zoom: the Canvas expanded into a 2048 by
// 2048 back buffer with the selection outline, against a plain fill of the
// same buffer. Goal: the repaint costs at most three fills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/grid_render.h"

namespace {

constexpr int kSide = 2048;

struct Buffer {
    Buffer()
        : pixels(static_cast<std::size_t>(kSide) * kSide),
          view{pixels.data(), kSide, kSide, kSide} {}
    std::vector<gc::ScreenPixel> pixels;
    gc::ScreenBuffer view;
};

gc::Canvas BusyCanvas() {
    gc::Canvas canvas = gc::MakeCanvas();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) canvas.SetPixel(x, y, gc::raster::Rgb(x * 8, y * 8, x ^ y));
    return canvas;
}

void BM_PlainFill(benchmark::State& state) {
    Buffer buffer;
    gc::ScreenPixel value = 0xFF000000u;
    for (auto _ : state) {
        std::fill(buffer.pixels.begin(), buffer.pixels.end(), ++value);
        benchmark::DoNotOptimize(buffer.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_PlainFill);

void BM_RePaintGrid(benchmark::State& state) {
    Buffer buffer;
    const gc::Canvas canvas = BusyCanvas();
    for (auto _ : state) {
        gc::RenderGrid(canvas, 32, 32, buffer.view);
        gc::InvertDottedOutline(buffer.view, {64 * 4, 64 * 4, 64 * 20, 64 * 28});
        benchmark::DoNotOptimize(buffer.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_RePaintGrid);

}  // namespace

BENCHMARK_MAIN();

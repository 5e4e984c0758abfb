// Writing and reading one 32 by 32 icon in memory at each depth, each 8-bit
// palette method, and a save to disk through the safe writer.
// bench/pillow_compare.py runs this and Pillow on the same picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "iconfile/icon_reader.h"
#include "iconfile/icon_writer.h"
#include "reduce/palette.h"
#include "reduce/reduce.h"

namespace {

// The picture pillow_compare.py also builds: a gradient with a diagonal pattern
// of transparent pixels.
gc::Canvas Picture() {
    gc::Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            c.SetPixel(x, y,
                       (x + 2 * y) % 7 == 0 ? gc::TransparentKey
                                            : gc::raster::Rgb(x * 8, y * 8, (x * y) & 0xFF));
        }
    }
    return c;
}

void BM_WriteIcon(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(gc::BuildIconFileBytes(canvas, depth, 0));
}
BENCHMARK(BM_WriteIcon)->Arg(1)->Arg(4)->Arg(8)->Arg(24);

// The colour bits and mask alone.
void BM_ReduceCanvas(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int depth = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> bits(3072);
    std::array<std::uint8_t, 128> mask{};
    for (auto _ : state) {
        gc::ReduceCanvasForIcon(canvas, depth, gc::TransparentKey, bits, mask);
        benchmark::DoNotOptimize(bits.data());
        benchmark::DoNotOptimize(mask.data());
    }
}
BENCHMARK(BM_ReduceCanvas)->Arg(1)->Arg(4)->Arg(8)->Arg(24);

void BM_WriteIcon8(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int method = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(gc::BuildIconFileBytes(canvas, 8, method));
}
BENCHMARK(BM_WriteIcon8)->Arg(gc::PaletteHigh)->Arg(gc::PaletteExtreme);

void BM_ReadIcon(benchmark::State& state) {
    const auto bytes = gc::BuildIconFileBytes(Picture(), static_cast<int>(state.range(0)), 0);
    for (auto _ : state) benchmark::DoNotOptimize(gc::DecodeIconFile(bytes));
}
BENCHMARK(BM_ReadIcon)->Arg(1)->Arg(4)->Arg(8)->Arg(24);

void BM_Palette(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    std::array<std::uint8_t, 1024> indices{}, palette{};
    for (auto _ : state) {
        if (state.range(0) == gc::PaletteHigh) {
            gc::BuildExactPalette(indices, canvas, palette);
        } else {
            gc::BuildSampledPalette(indices, canvas, palette);
        }
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_Palette)->Arg(gc::PaletteHigh)->Arg(gc::PaletteExtreme);

// With the temporary file, fsync and rename: bounded by the disk, not the code.
void BM_SaveIconFileToDisk(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const auto path =
        std::filesystem::temp_directory_path() / ("gc_bench_" + std::to_string(getpid()) + ".ico");
    for (auto _ : state) {
        benchmark::DoNotOptimize(gc::SaveIconFile(canvas, path.string(), 24, 0));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveIconFileToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

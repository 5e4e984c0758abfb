// An icon of ten sizes against one 32 by 32 save: in memory, and saved to the
// same disk. Goal: exporting the ten sizes costs at most 3 times the single
// save (counter "ratio", medians of the saves taken in turn). GC_BENCH_DIR
// names the folder's disk (default: the current folder).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/canvas/picture_sizes.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "save_timing.h"

namespace {

using gc::bench::BenchFolder;
using gc::bench::Median;
using gc::bench::Microseconds;
using gc::bench::Picture;

constexpr int kAllSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};

// The ten sizes built in memory, at the bitmap depth given.
void BM_BuildTenSizes(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            gc::BuildSizesFileBytes(canvas, kAllSizes, depth, gc::PaletteNone, std::nullopt));
    }
}
BENCHMARK(BM_BuildTenSizes)->Arg(4)->Arg(8)->Arg(24)->Arg(32);

// The scaling alone, each way.
void BM_Scale(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            gc::ScalePicture(canvas, gc::TransparentKey, side, gc::AlphaRule::Coverage));
    }
}
BENCHMARK(BM_Scale)->Arg(16)->Arg(24)->Arg(48)->Arg(256);

// Ten sizes saved against one 32 by 32 save at 32 bits, 100 of each in turn.
void BM_TenSizesBesideOneSave(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int depth = static_cast<int>(state.range(0));
    const BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no folder for the benchmark");
        return;
    }
    const std::string single = folder.path + "/single.ico", sizes = folder.path + "/sizes.ico";
    std::vector<double> singles, tens;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto start = std::chrono::steady_clock::now();
            if (!gc::SaveIconFile(canvas, single, depth, gc::PaletteNone))
                state.SkipWithError("save failed");
            singles.push_back(Microseconds(start));
            start = std::chrono::steady_clock::now();
            if (!gc::SaveSizesFile(canvas, sizes, kAllSizes, depth, gc::PaletteNone, std::nullopt))
                state.SkipWithError("save failed");
            tens.push_back(Microseconds(start));
        }
    }
    state.counters["single_us"] = Median(singles);
    state.counters["ten_us"] = Median(tens);
    state.counters["ratio"] = Median(tens) / Median(singles);
}
BENCHMARK(BM_TenSizesBesideOneSave)->Arg(24)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

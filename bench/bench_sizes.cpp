// An icon of ten sizes against one 32 by 32 save: in memory, and saved to the
// same disk. Goal: exporting the ten sizes costs at most 3 times the single
// save (counter "ratio", medians of the saves taken in turn). GC_BENCH_DIR
// names the folder's disk (default: the current folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/canvas/picture_sizes.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"

namespace {

constexpr int kAllSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};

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

struct BenchFolder {
    BenchFolder() {
        const char* base = std::getenv("GC_BENCH_DIR");
        std::string pattern = std::string(base != nullptr ? base : ".") + "/gc_bench_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    std::string path;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Microseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from)
        .count();
}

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

// Writing and reading one 32 by 32 icon in memory at each depth and each 8-bit
// palette method; saves to disk beside a bare write of the same bytes; the
// first 8-bit encoding of a process beside the later ones.
// bench/pillow_compare.py runs this and Pillow on the same picture.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_writer.h"
#include "core/reduce/palette.h"
#include "core/reduce/reduce.h"
#include "save_timing.h"

namespace {

using gc::bench::BenchFolder;
using gc::bench::Median;
using gc::bench::Microseconds;
using gc::bench::Picture;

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

// The least a save can cost: write the bytes to a new file, fsync, close and
// rename it over the target; with syncFolder also fsync the folder after the
// rename, as the safe writer does.
bool BareWrite(const std::string& folder, const std::string& target,
               const std::vector<std::uint8_t>& bytes, bool syncFolder) {
    const std::string temp = folder + "/bare.tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    fsync(fd) == 0;
    if (close(fd) != 0 || !ok || rename(temp.c_str(), target.c_str()) != 0) return false;
    if (!syncFolder) return true;
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0) close(dir);
    return synced;
}

// A save (SaveIconFile: encoding, temporary file, checked writes, fsync,
// rename, the folder's fsync) against a bare write, fsync and rename of the
// same bytes in the same folder, 200 of each. Goal: the save's
// median within 1.2 times the bare median (counter "ratio") at every depth and
// method but "Extreme". "ratio_synced" compares with the bare write plus the
// folder's fsync, the same disk work as the save: it shows the encoding's own
// share. Each round takes the three in a random order. Args: depth, method.
void BM_SaveBesideBareWrite(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int depth = static_cast<int>(state.range(0));
    const int method = static_cast<int>(state.range(1));
    const BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no folder for the benchmark");
        return;
    }
    const std::string saved = folder.path + "/saved.ico", bare = folder.path + "/bare.ico";
    const auto bytes = gc::BuildIconFileBytes(canvas, depth, method);
    std::vector<double> saves, bares, synced;
    std::array<int, 3> order{0, 1, 2};  // the save, the bare write, the bare write synced
    std::mt19937 random(std::random_device{}());
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            // The three in a random order each time, so that none is flattered
            // by going first (a warm cache) or last (the disk's queue drained).
            std::shuffle(order.begin(), order.end(), random);
            for (const int which : order) {
                const auto start = std::chrono::steady_clock::now();
                if (which == 0) {
                    if (!gc::SaveIconFile(canvas, saved, depth, method))
                        state.SkipWithError("save failed");
                    saves.push_back(Microseconds(start));
                } else if (!BareWrite(folder.path, bare, bytes, which == 2)) {
                    state.SkipWithError("write failed");
                } else {
                    (which == 2 ? synced : bares).push_back(Microseconds(start));
                }
            }
        }
    }
    state.counters["save_us"] = Median(saves);
    state.counters["bare_us"] = Median(bares);
    state.counters["ratio"] = Median(saves) / Median(bares);
    state.counters["ratio_synced"] = Median(saves) / Median(synced);
}
BENCHMARK(BM_SaveBesideBareWrite)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({8, gc::PaletteNone})
    ->Args({8, gc::PaletteHigh})
    ->Args({8, gc::PaletteExtreme})
    ->Args({24, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first 8-bit save in a fresh process against the later ones: each round
// forks a child that times its first SaveIconFile at 8 bits and the median of
// 20 more, and sends both back. Goal: "ratio" (first over later, medians over
// the rounds) at most 1.5. Arg: the 8-bit method.
void BM_FirstEightBitSave(benchmark::State& state) {
    const gc::Canvas canvas = Picture();
    const int method = static_cast<int>(state.range(0));
    const BenchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no folder for the benchmark");
        return;
    }
    const std::string target = folder.path + "/first.ico";
    std::optional<gc::bench::FirstUse> times;
    for (auto _ : state) {
        times = gc::bench::TimeFirstUse(
            state, [&] { return gc::SaveIconFile(canvas, target, 8, method).ok; });
        if (!times) return;
    }
    state.counters["first_us"] = times->firstUs;
    state.counters["later_us"] = times->laterUs;
    state.counters["ratio"] = times->firstUs / times->laterUs;
}
BENCHMARK(BM_FirstEightBitSave)
    ->Arg(gc::PaletteNone)
    ->Arg(gc::PaletteHigh)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The cases run interleaved in a random order (google benchmark's random
// interleaving), unless the command line says otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The 4-bit reduction of a 32 by 32 picture two ways: a plain search of the
// sixteen entries per pixel (what the library does), and a 32768-entry cache
// of 5-bit bins (each bin whose corners agree answers for all its colours; the
// rest take an exact per-channel rule) built on first use. The cache's build
// is what the first 4-bit save or preview of a process would pay;
// BM_FourBitFirstUse measures the library's own reduction in fresh processes,
// the first call against the later ones.
#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/reduce/reduce.h"
#include "save_timing.h"

namespace {

using gc::raster::BlueOf;
using gc::raster::GreenOf;
using gc::raster::RedOf;

// Random colours in the stored order (0x00RRGGBB words), one per pixel.
std::vector<std::uint32_t> Pixels() {
    std::mt19937 random(7);
    std::vector<std::uint32_t> pixels(1024);
    for (std::uint32_t& p : pixels) p = random() & 0xFFFFFF;
    return pixels;
}

// The plain rule: the nearest entry by squared distance, the lower on a tie.
std::uint32_t PlainSearch(std::uint32_t pixel) {
    const auto table = gc::ReductionTable(4);
    const int r = static_cast<int>(pixel >> 16), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>(pixel & 0xFF);
    std::uint32_t best = 0;
    int bestDistance = INT_MAX;
    for (std::uint32_t i = 0; i < 16; ++i) {
        const gc::Colour e = table[i];
        const int dr = r - RedOf(e), dg = g - GreenOf(e), db = b - BlueOf(e);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The cached way. Exact: the table is the 0/80h colours, C0C0C0 and the 0/FFh
// colours; per channel the nearest value of each group, the three winners
// compared in index order.
std::uint32_t Exact(std::uint32_t pixel) {
    int lowDistance = 0, highDistance = 0, greyDistance = 0;
    std::uint32_t lowIndex = 0, highIndex = 8;
    const int channels[3] = {static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xFF),
                             static_cast<int>(pixel & 0xFF)};
    for (int c = 0; c < 3; ++c) {
        const int v = channels[c];
        const int low = v > 64 ? 128 : 0, high = v > 127 ? 255 : 0;
        lowDistance += (v - low) * (v - low);
        highDistance += (v - high) * (v - high);
        greyDistance += (v - 192) * (v - 192);
        lowIndex |= static_cast<std::uint32_t>(low != 0) << c;
        highIndex |= static_cast<std::uint32_t>(high != 0) << c;
    }
    std::uint32_t best = lowIndex;
    int bestDistance = lowDistance;
    if (greyDistance < bestDistance) {
        best = 8;
        bestDistance = greyDistance;
    }
    if (highIndex != 8 && highDistance < bestDistance) best = highIndex;
    return best;
}

std::array<std::uint8_t, 32768> BuildBins() {
    std::array<std::uint8_t, 32768> bins{};
    for (std::uint32_t r = 0; r < 32; ++r) {
        for (std::uint32_t g = 0; g < 32; ++g) {
            for (std::uint32_t b = 0; b < 32; ++b) {
                const std::uint32_t corner0 = (r << 19) | (g << 11) | (b << 3);
                const std::uint32_t first = Exact(corner0);
                bool same = true;
                for (std::uint32_t corner = 1; corner < 8 && same; ++corner) {
                    const std::uint32_t offset = ((corner & 1) ? 0x070000u : 0) |
                                                 ((corner & 2) ? 0x000700u : 0) |
                                                 ((corner & 4) ? 0x000007u : 0);
                    same = Exact(corner0 | offset) == first;
                }
                bins[(r << 10) | (g << 5) | b] = static_cast<std::uint8_t>(same ? first : 0xFF);
            }
        }
    }
    return bins;
}

std::uint32_t Cached(const std::array<std::uint8_t, 32768>& bins, std::uint32_t pixel) {
    const std::uint32_t bin =
        bins[((pixel >> 9) & 0x7C00) | ((pixel >> 6) & 0x3E0) | ((pixel >> 3) & 0x1F)];
    return bin != 0xFF ? bin : Exact(pixel);
}

void BM_FourBitPlainSearch(benchmark::State& state) {
    const auto pixels = Pixels();
    std::vector<std::uint8_t> out(1024);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = PlainSearch(pixels[i]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FourBitPlainSearch)->Unit(benchmark::kMicrosecond);

void BM_FourBitCachedLookups(benchmark::State& state) {
    const auto pixels = Pixels();
    const auto bins = BuildBins();
    std::vector<std::uint8_t> out(1024);
    for (auto _ : state) {
        for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = Cached(bins, pixels[i]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FourBitCachedLookups)->Unit(benchmark::kMicrosecond);

// What the cache costs once per process.
void BM_FourBitCacheBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto bins = BuildBins();
        benchmark::DoNotOptimize(bins.data());
    }
}
BENCHMARK(BM_FourBitCacheBuild)->Unit(benchmark::kMicrosecond);

// The library's reduction in a fresh process: each round forks a child that
// times its first 4-bit reduction of the canvas and the median of 20 more.
void BM_FourBitFirstUse(benchmark::State& state) {
    gc::Canvas canvas(32, 32);
    const auto pixels = Pixels();
    for (int n = 0; n < 1024; ++n) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(n)];
        canvas.SetPixel(n % 32, n / 32, gc::raster::Rgb(p >> 16, (p >> 8) & 0xFF, p & 0xFF));
    }
    std::array<std::uint8_t, 512> bits{};
    std::array<std::uint8_t, 128> mask{};
    std::optional<gc::bench::FirstUse> times;
    for (auto _ : state) {
        times = gc::bench::TimeFirstUse(state, [&] {
            gc::ReduceCanvasForIcon(canvas, 4, gc::TransparentKey, bits, mask);
            return true;
        });
        if (!times) return;
    }
    state.counters["first_us"] = times->firstUs;
    state.counters["later_us"] = times->laterUs;
}
BENCHMARK(BM_FourBitFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both ways give the same entries; a difference would make the timings moot.
void BM_FourBitWaysAgree(benchmark::State& state) {
    const auto bins = BuildBins();
    int wrong = 0;
    for (auto _ : state) {
        for (std::uint32_t p = 0; p < 0x1000000; p += 7) wrong += PlainSearch(p) != Cached(bins, p);
    }
    state.counters["differences"] = wrong;
}
BENCHMARK(BM_FourBitWaysAgree)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

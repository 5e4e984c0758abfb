// Reading the files that cost the icon reader most (tests/fixtures/worst and
// the retry file): directory entries that repeat one image failing at its
// very end, many distinct images, and sizes at the limits. The goal is at most
// 50 ms and 64 MB for any file; the time is the benchmark's, and peak_bytes is
// the most memory the read had allocated at once (counted by the allocator
// functions below, which stand in front of the C library's for this program).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/iconfile/icon_reader.h"

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> allocated{0};
std::atomic<long long> peak{0};

void* Counted(void* p) {
    if (p != nullptr) {
        const long long now = allocated += static_cast<long long>(malloc_usable_size(p));
        long long seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    return p;
}

void Uncount(void* p) {
    if (p != nullptr) allocated -= static_cast<long long>(malloc_usable_size(p));
}

}  // namespace

extern "C" {
void* malloc(std::size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return Counted(__libc_calloc(n, size)); }
void* realloc(void* p, std::size_t n) {
    Uncount(p);
    return Counted(__libc_realloc(p, n));
}
void* memalign(std::size_t a, std::size_t n) { return Counted(__libc_memalign(a, n)); }
void* aligned_alloc(std::size_t a, std::size_t n) { return Counted(__libc_memalign(a, n)); }
int posix_memalign(void** out, std::size_t a, std::size_t n) {
    *out = Counted(__libc_memalign(a, n));
    return *out != nullptr ? 0 : 12;  // ENOMEM
}
void free(void* p) {
    Uncount(p);
    __libc_free(p);
}
}

namespace {

void BM_ReadWorstCase(benchmark::State& state, const char* name) {
    const std::string path = std::string(GC_FIXTURES_DIR) + "/" + name;
    long long most = 0;
    for (auto _ : state) {
        peak = allocated.load();
        const long long before = peak.load();
        benchmark::DoNotOptimize(gc::ReadIconFile(path));
        most = std::max(most, peak.load() - before);
    }
    state.counters["peak_bytes"] = static_cast<double>(most);
}

BENCHMARK_CAPTURE(BM_ReadWorstCase, retry, "retry.ico")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWorstCase, retry_max, "worst/retry_max.ico")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWorstCase, retry_256, "worst/retry_256.ico")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWorstCase, many_pngs, "worst/many_pngs.ico")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWorstCase, retry_classic, "worst/retry_classic.ico")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWorstCase, big_bitmaps, "worst/big_bitmaps.ico")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadWorstCase, modern, "modern32.ico")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

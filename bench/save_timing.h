// What the core's save and reduction benchmarks share: the picture they save,
// a folder on the disk under test, wall-clock timing with medians, and the
// first call of a fresh process timed against the later ones.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"

namespace gc::bench {

// The picture bench/pillow_compare.py also builds: a gradient with a diagonal
// pattern of transparent pixels.
inline Canvas Picture() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            c.SetPixel(
                x, y,
                (x + 2 * y) % 7 == 0 ? TransparentKey : raster::Rgb(x * 8, y * 8, (x * y) & 0xFF));
        }
    }
    return c;
}

// A folder for the disk benchmarks: GC_BENCH_DIR when set (it should be on the
// disk the goal names, e.g. ext4), else the current folder; removed afterwards.
// path is empty when it cannot be made.
struct BenchFolder {
    BenchFolder() {
        const char* base = std::getenv("GC_BENCH_DIR");
        std::string pattern = std::string(base != nullptr ? base : ".") + "/gc_bench_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string path;
};

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double Microseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from)
        .count();
}

struct FirstUse {
    double firstUs = 0;  // median over the rounds of the first call's time
    double laterUs = 0;  // median over the rounds of the later calls' medians
};

// Each of rounds rounds forks a child that times its first act(), then the
// median of later more, and sends both back; act returns false on failure.
// Reports the error on state and returns nothing when a round fails.
inline std::optional<FirstUse> TimeFirstUse(benchmark::State& state,
                                            const std::function<bool()>& act, int rounds = 30,
                                            int later = 20) {
    std::vector<double> firsts, laters;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            return std::nullopt;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            double times[2];
            auto start = std::chrono::steady_clock::now();
            bool ok = act();
            times[0] = Microseconds(start);
            std::vector<double> each;
            for (int i = 0; i < later; ++i) {
                start = std::chrono::steady_clock::now();
                ok = act() && ok;
                each.push_back(Microseconds(start));
            }
            times[1] = Median(each);
            const bool sent = ok && write(fds[1], times, sizeof times) == sizeof times;
            _exit(sent ? 0 : 1);
        }
        close(fds[1]);
        double times[2] = {0, 0};
        const bool got = child > 0 && read(fds[0], times, sizeof times) == sizeof times;
        close(fds[0]);
        if (child > 0) waitpid(child, nullptr, 0);
        if (!got) {
            state.SkipWithError("the child gave no times");
            return std::nullopt;
        }
        firsts.push_back(times[0]);
        laters.push_back(times[1]);
    }
    return FirstUse{Median(firsts), Median(laters)};
}

}  // namespace gc::bench

#include <gtest/gtest.h>

#include <string>

#include "core/memory/memory_readout.h"

namespace gc::memory {
namespace {

TEST(MemoryReadout, FromMeminfoFixtures) {
    const std::string dir = GC_FIXTURES_DIR "/meminfo/";
    // 24 GB, beyond what a 32-bit count of bytes could hold.
    EXPECT_EQ(ReadMemoryFile(dir + "24gb.txt"), (MemoryReadout{"24102 Mb", "66%"}));
    // An older kernel without MemAvailable: MemFree + Buffers + Cached.
    EXPECT_EQ(ReadMemoryFile(dir + "no_memavailable.txt"), (MemoryReadout{"512 Mb", "63%"}));
    EXPECT_EQ(ReadMemoryFile(dir + "missing.txt"), (MemoryReadout{"?", "?"}));
}

TEST(MemoryReadout, OddTexts) {
    const struct {
        const char* text;
        MemoryReadout readout;
    } cases[] = {
        {"", {"?", "?"}},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", {"?", "?"}},
        {"MemTotal: abc kB\n", {"?", "?"}},
        {"MemTotal: 99999999999999999999999 kB\n", {"?", "?"}},
        {"MemTotalX: 2048 kB\nMemTotal: 1023 kB\n", {"0 Mb", "?"}},
        {"MemTotal: 8589934592 kB\nMemAvailable: 8589934592 kB", {"8388608 Mb", "100%"}},
        // More available than there is counts as all of it.
        {"MemTotal: 2048 kB\nMemAvailable: 4096 kB\n", {"2 Mb", "100%"}},
        // A share in use of exactly one half rounds to the even neighbour.
        {"MemTotal:\t200 kB\nMemAvailable:\t101 kB\n", {"0 Mb", "50%"}},
        {"MemTotal: 200 kB\nMemAvailable: 99 kB\n", {"0 Mb", "50%"}},
        {"MemTotal: 200 kB\nMemAvailable: 97 kB\n", {"0 Mb", "48%"}},
        // The fallback needs all three fields.
        {"MemTotal: 2048 kB\nMemFree: 1024 kB\nCached: 10 kB\n", {"2 Mb", "?"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadMemory(c.text), c.readout) << c.text;
}

}  // namespace
}  // namespace gc::memory

// The About box's memory figures, read from the text of /proc/meminfo.
#pragma once

#include <string>
#include <string_view>

namespace gc::memory {

struct MemoryReadout {
    std::string total;      // "24102 Mb": MemTotal in kB / 1024, rounded down
    std::string available;  // "63%": the share of memory not in use
    friend bool operator==(const MemoryReadout&, const MemoryReadout&) = default;
};

// The figures from meminfo text. Available is 100 minus the rounded share in
// use, where in use is MemTotal minus MemAvailable (MemFree + Buffers + Cached
// where MemAvailable is missing). A figure that cannot be had reads "?".
MemoryReadout ReadMemory(std::string_view meminfo);

// The figures from a meminfo file; both "?" when it cannot be read.
MemoryReadout ReadMemoryFile(const std::string& path = "/proc/meminfo");

}  // namespace gc::memory

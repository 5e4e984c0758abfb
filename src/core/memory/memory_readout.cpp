#include "core/memory/memory_readout.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>

#include "core/canvas/typed_number.h"

namespace gc::memory {

namespace {

constexpr std::size_t kMaxMeminfoBytes = 64 * 1024;

// The number of kB on the line "name:   value kB", or nullopt when the line
// is missing or its value is not a number that fits.
std::optional<std::uint64_t> Field(std::string_view text, std::string_view name) {
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':') {
            continue;
        }
        std::size_t i = name.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size() || line[i] < '0' || line[i] > '9') return std::nullopt;
        std::uint64_t value = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            const std::uint64_t digit = static_cast<std::uint64_t>(line[i] - '0');
            if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                return std::nullopt;
            }
            value = value * 10 + digit;
        }
        return value;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Sum(std::initializer_list<std::optional<std::uint64_t>> parts) {
    std::uint64_t sum = 0;
    for (const std::optional<std::uint64_t>& part : parts) {
        if (!part || *part > std::numeric_limits<std::uint64_t>::max() - sum) return std::nullopt;
        sum += *part;
    }
    return sum;
}

}  // namespace

MemoryReadout ReadMemory(std::string_view meminfo) {
    MemoryReadout readout{"?", "?"};
    const std::optional<std::uint64_t> total = Field(meminfo, "MemTotal");
    if (!total || *total == 0) return readout;
    readout.total = std::to_string(*total / 1024) + " Mb";

    std::optional<std::uint64_t> free = Field(meminfo, "MemAvailable");
    if (!free) {
        free =
            Sum({Field(meminfo, "MemFree"), Field(meminfo, "Buffers"), Field(meminfo, "Cached")});
    }
    if (free) {
        const std::uint64_t inUse = *total - std::min(*free, *total);
        const double load =
            RoundHalfEven(static_cast<double>(inUse) * 100.0 / static_cast<double>(*total));
        readout.available = std::to_string(100 - static_cast<int>(load)) + "%";
    }
    return readout;
}

MemoryReadout ReadMemoryFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {"?", "?"};
    std::string text(kMaxMeminfoBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) return {"?", "?"};
    text.resize(static_cast<std::size_t>(file.gcount()));
    return ReadMemory(text);
}

}  // namespace gc::memory

#include "core/reduce/palette.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace gc {

namespace {

// The picture as 3072 bytes, 32 rows from the top, each pixel blue, green, red.
std::array<std::uint8_t, 3072> TopDownBytes(const raster::Surface& copy) {
    std::array<std::uint8_t, 3072> bytes{};
    for (int y = 0; y < 32; ++y) std::memcpy(bytes.data() + 96 * y, copy.Row(y), 96);
    return bytes;
}

// Index position of pixel n (top-down reading order) in the bottom-up file order.
std::size_t FilePosition(int n) { return static_cast<std::size_t>((31 - n / 32) * 32 + n % 32); }

bool IsCanvasSized(const raster::Surface& s) { return s.Width() == 32 && s.Height() == 32; }

std::uint32_t Key(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}

}  // namespace

bool BuildExactPalette(std::span<std::uint8_t, 1024> indices, const raster::Surface& copy,
                       std::span<std::uint8_t, 1024> palette) {
    if (!IsCanvasSized(copy)) return false;
    std::fill(indices.begin(), indices.end(), std::uint8_t{0});
    std::fill(palette.begin(), palette.end(), std::uint8_t{0});
    const auto bytes = TopDownBytes(copy);

    // The distinct colours in order of first appearance, found through a small
    // open-addressing table (colour -> position + 1, 0 for an empty slot). Only
    // the first 256 get an entry: a later colour's position would be 256 or
    // more and its pixels keep index 0, so it need not be remembered, and the
    // table never fills more than a quarter of its slots (probes stay short
    // and always end). Only the 2 KB of slot entries are cleared per call.
    constexpr std::size_t kSlots = 1024;
    std::array<std::uint16_t, kSlots> slotEntry{};
    std::array<std::uint32_t, kSlots> slotColour;  // read only where slotEntry is set
    int length = 0;
    for (int n = 0; n < 1024; ++n) {
        const std::uint8_t* p = bytes.data() + 3 * n;
        const std::uint32_t colour = Key(p);
        std::size_t slot = (colour * 2654435761u) >> 22;
        while (slotEntry[slot] != 0 && slotColour[slot] != colour) slot = (slot + 1) % kSlots;
        int position = slotEntry[slot] - 1;
        if (position < 0) {
            if (length == 256) continue;
            position = length++;
            slotColour[slot] = colour;
            slotEntry[slot] = static_cast<std::uint16_t>(position + 1);
            std::memcpy(palette.data() + 4 * position, p, 3);
        }
        indices[FilePosition(n)] = static_cast<std::uint8_t>(position);
    }
    return true;
}

bool BuildSampledPalette(std::span<std::uint8_t, 1024> indices, const raster::Surface& copy,
                         std::span<std::uint8_t, 1024> palette) {
    if (!IsCanvasSized(copy)) return false;
    std::fill(indices.begin(), indices.end(), std::uint8_t{0});
    std::fill(palette.begin(), palette.end(), std::uint8_t{0});
    const auto bytes = TopDownBytes(copy);

    // Candidates at a 4-byte step from each of the phases 0 to 3: they straddle
    // pixel boundaries, and only bytes 0 to 1022 are sampled.
    std::array<std::uint32_t, 256> collected{};
    int count = 0;
    for (int a = 0; a < 4 && count < 256; ++a) {
        for (int i = a; i <= 1021 - a && count < 256; i += 4) {
            const std::uint32_t candidate = Key(bytes.data() + i);
            if (std::find(collected.begin(), collected.begin() + count, candidate) !=
                collected.begin() + count) {
                continue;
            }
            collected[static_cast<std::size_t>(count)] = candidate;
            std::memcpy(palette.data() + 4 * count, bytes.data() + i, 3);
            ++count;
        }
    }

    // Every pixel to its nearest entry; the answer depends on the colour alone,
    // so the last few answers are remembered.
    constexpr std::size_t kMemo = 64;
    std::array<std::uint32_t, kMemo> memoColour{};
    std::array<int, kMemo> memoIndex{};
    memoIndex.fill(-1);
    for (int n = 0; n < 1024; ++n) {
        const std::uint8_t* p = bytes.data() + 3 * n;
        const std::uint32_t colour = Key(p);
        const std::size_t slot = (colour * 2654435761u) >> 26;
        if (memoIndex[slot] < 0 || memoColour[slot] != colour) {
            memoColour[slot] = colour;
            memoIndex[slot] = NearestPaletteIndex(palette, p[2], p[1], p[0]);
        }
        indices[FilePosition(n)] = static_cast<std::uint8_t>(memoIndex[slot]);
    }
    return true;
}

int NearestPaletteIndex(std::span<const std::uint8_t, 1024> palette, int red, int green, int blue,
                        int entries) {
    int bestDistance = 1000;
    int best = 0;
    auto cross = [&](int i) {
        const std::uint8_t* e = palette.data() + 4 * i;
        return std::abs(green - e[2]) + std::abs(blue - e[1]) + std::abs(red - e[0]);
    };
    for (int i = 0; i < std::clamp(entries, 1, 256); ++i) {
        const std::uint8_t* e = palette.data() + 4 * i;
        const int d = std::abs(green - e[1]) + std::abs(red - e[2]) + std::abs(blue - e[0]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        } else if (d == bestDistance && cross(i) < cross(best)) {
            best = i;
        }
    }
    return best;
}

void PointMaskedPixelsAtBlack(std::span<std::uint8_t, 1024> indices, const raster::Surface& copy,
                              std::span<std::uint8_t, 1024> palette,
                              std::span<const std::uint8_t, 128> mask) {
    if (!IsCanvasSized(copy)) return;
    auto masked = [&](std::size_t p) { return (mask[p / 8] & (0x80 >> (p % 8))) != 0; };
    bool anyMasked = false;
    for (std::size_t p = 0; p < 1024 && !anyMasked; ++p) anyMasked = masked(p);
    if (!anyMasked) return;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint8_t* e = palette.data() + 4 * i;
        if (e[0] == 0 && e[1] == 0 && e[2] == 0) return;  // masked pixels found it already
    }
    std::fill_n(palette.data() + 4 * 255, 3, std::uint8_t{0});
    for (std::size_t p = 0; p < 1024; ++p) {
        if (masked(p)) {
            indices[p] = 255;
        } else if (indices[p] == 255) {
            // Index positions run bottom-up, the surface's rows top-down.
            const std::uint8_t* bgr = copy.Row(31 - static_cast<int>(p / 32)) + 3 * (p % 32);
            indices[p] = static_cast<std::uint8_t>(
                NearestPaletteIndex(palette, bgr[2], bgr[1], bgr[0], 255));
        }
    }
}

}  // namespace gc

#include "iconfile/reduce.h"

#include <algorithm>
#include <cstring>

namespace gc {

using raster::BlueOf;
using raster::GreenOf;
using raster::RedOf;

namespace {

// 1 bit: black and white.
constexpr std::array<Colour, 2> kTable1 = {0x000000, 0xFFFFFF};

// 4 bits: the sixteen standard colours, dark ones first, then the two greys,
// then the bright ones.
constexpr std::array<Colour, 16> kTable4 = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// 8 bits: the table Windows programs write for a 256-colour picture.
//   0-7     the dark standard colours 000000 ... 808000 and the light grey C0C0C0
//   8, 9    C0DCC0 and F0CAA6
//   10-245  a 3-3-2 cube: red = (i & 7) * 32, green = ((i >> 3) & 7) * 32,
//           blue = (i >> 6) * 64
//   246-248 F0FBFF, A4A0A0, 808080
//   249-255 the bright standard colours 0000FF ... FFFFFF
// So it holds all sixteen standard colours. Six colours occur twice (808080 at
// 164 and 248, for one); the lower index is the one a colour maps to.
constexpr std::array<Colour, 256> MakeTable8() {
    std::array<Colour, 256> t{};
    constexpr Colour low[10] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6};
    constexpr Colour high[10] = {0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00,
                                 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 10; ++i) t[static_cast<std::size_t>(i)] = low[i];
    for (int i = 10; i < 246; ++i) {
        t[static_cast<std::size_t>(i)] =
            raster::Rgb((i & 7) * 32, ((i >> 3) & 7) * 32, (i >> 6) * 64);
    }
    for (int i = 0; i < 10; ++i) t[static_cast<std::size_t>(246 + i)] = high[i];
    return t;
}
constexpr std::array<Colour, 256> kTable8 = MakeTable8();

int SquaredDistance(int r, int g, int b, Colour entry) {
    const int dr = r - RedOf(entry);
    const int dg = g - GreenOf(entry);
    const int db = b - BlueOf(entry);
    return dr * dr + dg * dg + db * db;
}

// The rule for every table: the nearest entry by squared RGB distance, the
// lower index on a tie. At 8 bits each channel is first moved to the middle of
// its 8-step band, (v & ~7) + 4, so the choice depends on 5 bits per channel
// and is looked up in a 32768-entry table built once.
template <std::size_t N>
int Nearest(const std::array<Colour, N>& table, int r, int g, int b) {
    int best = 0;
    int bestDistance = SquaredDistance(r, g, b, table[0]);
    for (std::size_t i = 1; i < N && bestDistance > 0; ++i) {
        const int d = SquaredDistance(r, g, b, table[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

const std::array<std::uint8_t, 32768>& Lookup8() {
    static const auto lookup = [] {
        std::array<std::uint8_t, 32768> l{};
        for (int r = 0; r < 32; ++r) {
            for (int g = 0; g < 32; ++g) {
                for (int b = 0; b < 32; ++b) {
                    l[static_cast<std::size_t>((r << 10) | (g << 5) | b)] =
                        static_cast<std::uint8_t>(
                            Nearest(kTable8, r * 8 + 4, g * 8 + 4, b * 8 + 4));
                }
            }
        }
        return l;
    }();
    return lookup;
}

int Reduce1(int r, int g, int b) {
    const int toBlack = r * r + g * g + b * b;
    const int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
    return toWhite < toBlack ? 1 : 0;
}

int Reduce8(const std::array<std::uint8_t, 32768>& lookup, int r, int g, int b) {
    return lookup[static_cast<std::size_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))];
}

}  // namespace

std::span<const Colour> ReductionTable(int depth) {
    switch (depth) {
        case 1:
            return kTable1;
        case 4:
            return kTable4;
        case 8:
            return kTable8;
        default:
            return {};
    }
}

int ReduceColour(int depth, Colour colour) {
    const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
    switch (depth) {
        case 1:
            return Reduce1(r, g, b);
        case 4:
            return Nearest(kTable4, r, g, b);
        case 8:
            return Reduce8(Lookup8(), r, g, b);
        default:
            return 0;
    }
}

int DibStride(int width, int depth) { return ((width * depth + 31) / 32) * 4; }

std::vector<std::uint8_t> ReduceSurface(const raster::Surface& surface, int depth, bool topDown) {
    if (surface.IsNull() || (depth != 1 && depth != 4 && depth != 8 && depth != 24)) return {};
    const int width = surface.Width();
    const int height = surface.Height();
    const auto stride = static_cast<std::size_t>(DibStride(width, depth));
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height), 0);
    const std::array<std::uint8_t, 32768>* lookup8 = depth == 8 ? &Lookup8() : nullptr;
    // The last colour seen and its index: pictures are mostly runs of one colour.
    Colour lastColour = raster::kInvalidColour;
    int lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;
        std::uint8_t* dst = out.data() + stride * static_cast<std::size_t>(stored);
        const std::uint8_t* src = surface.Row(y);
        if (depth == 24) {
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 3);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
            int index;
            if (depth == 8) {
                index = Reduce8(*lookup8, r, g, b);
            } else {
                const Colour c = raster::Rgb(r, g, b);
                if (c != lastColour) {
                    lastColour = c;
                    lastIndex = depth == 1 ? Reduce1(r, g, b) : Nearest(kTable4, r, g, b);
                }
                index = lastIndex;
            }
            if (depth == 8) {
                dst[x] = static_cast<std::uint8_t>(index);
            } else if (depth == 4) {
                dst[x / 2] |= static_cast<std::uint8_t>(index << ((x & 1) ? 0 : 4));
            } else {
                dst[x / 8] |= static_cast<std::uint8_t>(index << (7 - (x & 7)));
            }
        }
    }
    return out;
}

int CanvasBitsSize(int depth) {
    switch (depth) {
        case 1:
            return 128;
        case 4:
            return 512;
        case 8:
            return 1024;
        case 24:
            return 3072;
        default:
            return 0;
    }
}

bool GetCanvasBits(std::span<std::uint8_t> bits, int depth, const raster::Surface& surface,
                   std::span<std::uint8_t> table) {
    bool topDown = false;
    if (depth > 50) {
        depth -= 50;
        topDown = true;
    }
    const int size = CanvasBitsSize(depth);
    if (size == 0 || surface.Width() != 32 || surface.Height() != 32) return false;
    const auto entries = ReductionTable(depth);
    if (bits.size() < static_cast<std::size_t>(size) || table.size() < entries.size() * 4) {
        return false;
    }
    const auto reduced = ReduceSurface(surface, depth, topDown);
    std::copy(reduced.begin(), reduced.end(), bits.begin());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table[4 * i] = static_cast<std::uint8_t>(BlueOf(entries[i]));
        table[4 * i + 1] = static_cast<std::uint8_t>(GreenOf(entries[i]));
        table[4 * i + 2] = static_cast<std::uint8_t>(RedOf(entries[i]));
        table[4 * i + 3] = 0;
    }
    return true;
}

std::array<std::uint8_t, 64> StandardPalette16{};

void LoadStandardPalette16() {
    const raster::Surface black(32, 32);
    std::array<std::uint8_t, 512> scratch{};
    GetCanvasBits(scratch, 4, black, StandardPalette16);
}

}  // namespace gc

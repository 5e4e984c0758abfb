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

// Nearer to white than to black by squared distance exactly when
// r + g + b > 382.5 (expand both distances: the squares cancel).
int Reduce1(int r, int g, int b) { return r + g + b >= 383 ? 1 : 0; }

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

int DibStride(int width, int depth) { return ((width * depth + 31) / 32) * 4; }

namespace {

// 4 bits: the nearest entry is looked up by 5-bit bins. A bin whose eight
// corners all choose the same entry lies wholly in that entry's region (the
// regions of a nearest-entry rule are convex), so the bin answers for every
// colour in it; the few bins on a border say 0xFF and the colour is searched.
const std::array<std::uint8_t, 32768>& Bins4() {
    static const auto bins = [] {
        std::array<std::uint8_t, 32768> l{};
        for (int r = 0; r < 32; ++r) {
            for (int g = 0; g < 32; ++g) {
                for (int b = 0; b < 32; ++b) {
                    int first = -1;
                    bool same = true;
                    for (int corner = 0; corner < 8 && same; ++corner) {
                        const int i =
                            Nearest(kTable4, r * 8 + ((corner & 1) ? 7 : 0),
                                    g * 8 + ((corner & 2) ? 7 : 0), b * 8 + ((corner & 4) ? 7 : 0));
                        if (first < 0) first = i;
                        same = i == first;
                    }
                    l[static_cast<std::size_t>((r << 10) | (g << 5) | b)] =
                        static_cast<std::uint8_t>(same ? first : 0xFF);
                }
            }
        }
        return l;
    }();
    return bins;
}

int Reduce4(const std::array<std::uint8_t, 32768>& bins, int r, int g, int b) {
    const int bin = bins[static_cast<std::size_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))];
    return bin != 0xFF ? bin : Nearest(kTable4, r, g, b);
}

// Writes the reduced rows of surface to out (DibStride(width, depth) * height
// bytes, zeroed by the caller).
template <int Depth>
void ReduceRows(const raster::Surface& surface, bool topDown, std::uint8_t* out) {
    const int width = surface.Width();
    const int height = surface.Height();
    const auto stride = static_cast<std::size_t>(DibStride(width, Depth));
    const auto& lookup = Depth == 8 ? Lookup8() : Bins4();
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;
        std::uint8_t* dst = out + stride * static_cast<std::size_t>(stored);
        const std::uint8_t* src = surface.Row(y);
        if constexpr (Depth == 24) {
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 3);
        } else {
            for (int x = 0; x < width; ++x, src += 3) {
                const int b = src[0], g = src[1], r = src[2];
                if constexpr (Depth == 8) {
                    dst[x] = static_cast<std::uint8_t>(Reduce8(lookup, r, g, b));
                } else if constexpr (Depth == 4) {
                    dst[x / 2] |=
                        static_cast<std::uint8_t>(Reduce4(lookup, r, g, b) << ((x & 1) ? 0 : 4));
                } else {
                    dst[x / 8] |= static_cast<std::uint8_t>(Reduce1(r, g, b) << (7 - (x & 7)));
                }
            }
        }
    }
}

// The icon writer's pass: rows bottom-up, key pixels reduced as black, and the
// mask bit of every key pixel set (mask rows bottom-up, 4 bytes each).
template <int Depth>
void ReduceKeyedRows(const raster::Surface& canvas, Colour key, std::uint8_t* out,
                     std::uint8_t* mask) {
    const auto& lookup = Depth == 8 ? Lookup8() : Bins4();
    const unsigned kb = BlueOf(key), kg = GreenOf(key), kr = RedOf(key);
    const int stride = DibStride(32, Depth);
    const std::uint8_t* src = canvas.Bits();  // stored bottom-up like the file
    for (int r = 0; r < 32; ++r, out += stride) {
        std::uint32_t bits = 0;
        std::uint32_t packed = 0;  // 1 and 4 bits: the indices of up to 8 pixels
        for (int x = 0; x < 32; ++x, src += 3) {
            const bool isKey = ((src[0] ^ kb) | (src[1] ^ kg) | (src[2] ^ kr)) == 0;
            bits |= static_cast<std::uint32_t>(isKey) << (31 - x);
            const int b = isKey ? 0 : src[0], g = isKey ? 0 : src[1], red = isKey ? 0 : src[2];
            if constexpr (Depth == 24) {
                out[3 * x] = static_cast<std::uint8_t>(b);
                out[3 * x + 1] = static_cast<std::uint8_t>(g);
                out[3 * x + 2] = static_cast<std::uint8_t>(red);
            } else if constexpr (Depth == 8) {
                out[x] = static_cast<std::uint8_t>(Reduce8(lookup, red, g, b));
            } else if constexpr (Depth == 4) {
                packed = (packed << 4) | static_cast<std::uint32_t>(Reduce4(lookup, red, g, b));
                if ((x & 1) == 1) {
                    out[x / 2] = static_cast<std::uint8_t>(packed);
                    packed = 0;
                }
            } else {
                packed = (packed << 1) | static_cast<std::uint32_t>(Reduce1(red, g, b));
                if ((x & 7) == 7) {
                    out[x / 8] = static_cast<std::uint8_t>(packed);
                    packed = 0;
                }
            }
        }
        src += canvas.Stride() - 96;
        mask[4 * r] = static_cast<std::uint8_t>(bits >> 24);
        mask[4 * r + 1] = static_cast<std::uint8_t>(bits >> 16);
        mask[4 * r + 2] = static_cast<std::uint8_t>(bits >> 8);
        mask[4 * r + 3] = static_cast<std::uint8_t>(bits);
    }
}

void ReduceInto(const raster::Surface& surface, int depth, bool topDown, std::uint8_t* out) {
    switch (depth) {
        case 1:
            return ReduceRows<1>(surface, topDown, out);
        case 4:
            return ReduceRows<4>(surface, topDown, out);
        case 8:
            return ReduceRows<8>(surface, topDown, out);
        case 24:
            return ReduceRows<24>(surface, topDown, out);
        default:
            return;
    }
}

}  // namespace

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

std::vector<std::uint8_t> ReduceSurface(const raster::Surface& surface, int depth, bool topDown) {
    if (surface.IsNull() || (depth != 1 && depth != 4 && depth != 8 && depth != 24)) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(DibStride(surface.Width(), depth)) *
                                      static_cast<std::size_t>(surface.Height()),
                                  0);
    ReduceInto(surface, depth, topDown, out.data());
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
    std::fill(bits.begin(), bits.begin() + size, std::uint8_t{0});
    ReduceInto(surface, depth, topDown, bits.data());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table[4 * i] = static_cast<std::uint8_t>(BlueOf(entries[i]));
        table[4 * i + 1] = static_cast<std::uint8_t>(GreenOf(entries[i]));
        table[4 * i + 2] = static_cast<std::uint8_t>(RedOf(entries[i]));
        table[4 * i + 3] = 0;
    }
    return true;
}

bool ReduceCanvasForIcon(const raster::Surface& canvas, int depth, Colour key,
                         std::span<std::uint8_t> bits, std::span<std::uint8_t, 128> mask) {
    if (canvas.Width() != 32 || canvas.Height() != 32) return false;
    if (bits.size() < static_cast<std::size_t>(CanvasBitsSize(depth))) return false;
    switch (depth) {
        case 1:
            ReduceKeyedRows<1>(canvas, key, bits.data(), mask.data());
            return true;
        case 4:
            ReduceKeyedRows<4>(canvas, key, bits.data(), mask.data());
            return true;
        case 8:
            ReduceKeyedRows<8>(canvas, key, bits.data(), mask.data());
            return true;
        case 24:
            ReduceKeyedRows<24>(canvas, key, bits.data(), mask.data());
            return true;
        default:
            return false;
    }
}

std::array<std::uint8_t, 64> StandardPalette16{};

void LoadStandardPalette16() {
    const raster::Surface black(32, 32);
    std::array<std::uint8_t, 512> scratch{};
    GetCanvasBits(scratch, 4, black, StandardPalette16);
}

}  // namespace gc

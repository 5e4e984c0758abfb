#include "reduce/reduce.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The AVX2 pass is compiled for that target function by function, so it needs
// GCC or Clang on x86.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__))
#define GC_HAVE_AVX2_PATH 1
#include <immintrin.h>
#else
#define GC_HAVE_AVX2_PATH 0
#endif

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

template <std::size_t N>
constexpr std::array<std::uint8_t, 4 * N> TableBytes(const std::array<Colour, N>& table) {
    std::array<std::uint8_t, 4 * N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[4 * i] = static_cast<std::uint8_t>(BlueOf(table[i]));
        bytes[4 * i + 1] = static_cast<std::uint8_t>(GreenOf(table[i]));
        bytes[4 * i + 2] = static_cast<std::uint8_t>(RedOf(table[i]));
    }
    return bytes;
}
constexpr auto kTableBytes1 = TableBytes(kTable1);
constexpr auto kTableBytes4 = TableBytes(kTable4);
constexpr auto kTableBytes8 = TableBytes(kTable8);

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

// a when pick, else b, by masks: the picture decides pick, and a mispredicted
// branch per pixel would cost more than the reduction itself.
inline std::uint32_t Pick(bool pick, std::uint32_t a, std::uint32_t b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(pick);
    return (a & mask) | (b & ~mask);
}

// A pixel as stored (blue, green, red bytes) read into one word: 0x00RRGGBB.
inline std::uint32_t LoadPixel(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
}

// Nearer to white than to black by squared distance exactly when
// r + g + b > 382.5 (expand both distances: the squares cancel).
std::uint32_t Reduce1(std::uint32_t pixel) {
    const std::uint32_t sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel >> 16);
    return (sum + 129) >> 9;  // 1 from 383 (512 - 129) up to 765
}

// 8 bits: the 5-bit channels (red, green, blue from the top) index Lookup8.
std::uint32_t Reduce8(const std::array<std::uint8_t, 32768>& lookup, std::uint32_t pixel) {
    return lookup[((pixel >> 9) & 0x7C00) | ((pixel >> 6) & 0x3E0) | ((pixel >> 3) & 0x1F)];
}

// 4 bits without a search. The table is three groups:
//   0-7    every colour with channels 0 or 80h (red is bit 0, green 1, blue 2)
//   8      C0C0C0
//   9-15   every colour with channels 0 or FFh but black (index 8 + the same bits)
// Squared distance is a sum over channels, so the nearest entry of a group
// whose members are all channel combinations is the nearest value per channel
// (a tie at 64 goes to 0, the lower index). Comparing the three group winners
// in index order, replacing only on a smaller distance, keeps the lower index on
// a tie. The 0/FFh winner can be black only when entry 0 is at least as near, so
// it never wins then.
//
// Only the differences to the 0/80h winner matter: with x = grey - low and
// y = high - low (sums over the channels), grey wins when x < 0 and the 0/FFh
// colour when y < min(x, 0). Each channel's share of x and y (offset by 2^16
// to stay positive) and of the two winners' index bits sit in one word, so a
// pixel is three lookups and two additions.
//   bits 0-19  x share + 2^16     bits 40-42  the 0/80h winner's index bit
//   bits 20-39 y share + 2^16     bits 43-46  the 0/FFh winner's index
//                                             (red's word adds the 8)
constexpr std::uint64_t kShareOffset = 1 << 16;

constexpr std::array<std::uint64_t, 256> MakeShares4(int channelBit) {
    std::array<std::uint64_t, 256> t{};
    for (int v = 0; v < 256; ++v) {
        const int low = v > 64 ? 128 : 0;  // a tie at 64 keeps 0, the lower index
        const int high = v > 127 ? 255 : 0;
        const int lowDistance = (v - low) * (v - low);
        const int highDistance = (v - high) * (v - high);
        const int greyDistance = (v - 192) * (v - 192);
        t[static_cast<std::size_t>(v)] =
            static_cast<std::uint64_t>(greyDistance - lowDistance +
                                       static_cast<int>(kShareOffset)) |
            (static_cast<std::uint64_t>(highDistance - lowDistance + static_cast<int>(kShareOffset))
             << 20) |
            (static_cast<std::uint64_t>(low != 0) << (40 + channelBit)) |
            (static_cast<std::uint64_t>(high != 0) << (43 + channelBit)) |
            (static_cast<std::uint64_t>(channelBit == 0 ? 8 : 0) << 43);
    }
    return t;
}
constexpr std::array<std::uint64_t, 256> kRedShares4 = MakeShares4(0);
constexpr std::array<std::uint64_t, 256> kGreenShares4 = MakeShares4(1);
constexpr std::array<std::uint64_t, 256> kBlueShares4 = MakeShares4(2);

inline std::uint32_t Reduce4Exact(std::uint32_t pixel) {
    const std::uint64_t sum =
        kRedShares4[pixel >> 16] + kGreenShares4[(pixel >> 8) & 0xFF] + kBlueShares4[pixel & 0xFF];
    // x < 0 and y < min(x, 0), compared with the offsets still on.
    constexpr auto kZero = static_cast<std::uint32_t>(3 * kShareOffset);
    const auto x = static_cast<std::uint32_t>(sum) & 0xFFFFF;
    const auto y = static_cast<std::uint32_t>(sum >> 20) & 0xFFFFF;
    const auto lowIndex = static_cast<std::uint32_t>(sum >> 40) & 7;
    const auto highIndex = static_cast<std::uint32_t>(sum >> 43) & 15;
    return Pick(y < std::min(x, kZero), highIndex, Pick(x < kZero, 8u, lowIndex));
}

// Most colours are answered by one lookup in 5-bit bins: a bin whose eight
// corners all choose the same entry lies wholly in that entry's region (the
// regions of a nearest-entry rule are convex), so it answers for every colour
// in it. The bins on a border (about one in seven) say 0xFF and the colour
// takes the rule above.
const std::array<std::uint8_t, 32768>& Bins4() {
    static const auto bins = [] {
        std::array<std::uint8_t, 32768> l{};
        for (std::uint32_t r = 0; r < 32; ++r) {
            for (std::uint32_t g = 0; g < 32; ++g) {
                for (std::uint32_t b = 0; b < 32; ++b) {
                    const std::uint32_t corner0 = (r << 19) | (g << 11) | (b << 3);
                    const std::uint32_t first = Reduce4Exact(corner0);
                    bool same = true;
                    for (std::uint32_t corner = 1; corner < 8 && same; ++corner) {
                        const std::uint32_t offset = ((corner & 1) ? 0x070000u : 0) |
                                                     ((corner & 2) ? 0x000700u : 0) |
                                                     ((corner & 4) ? 0x000007u : 0);
                        same = Reduce4Exact(corner0 | offset) == first;
                    }
                    l[(r << 10) | (g << 5) | b] = static_cast<std::uint8_t>(same ? first : 0xFF);
                }
            }
        }
        return l;
    }();
    return bins;
}

std::uint32_t Reduce4(const std::array<std::uint8_t, 32768>& bins, std::uint32_t pixel) {
    const std::uint32_t bin =
        bins[((pixel >> 9) & 0x7C00) | ((pixel >> 6) & 0x3E0) | ((pixel >> 3) & 0x1F)];
    return bin != 0xFF ? bin : Reduce4Exact(pixel);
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

std::span<const std::uint8_t> ReductionTableBytes(int depth) {
    switch (depth) {
        case 1:
            return kTableBytes1;
        case 4:
            return kTableBytes4;
        case 8:
            return kTableBytes8;
        default:
            return {};
    }
}

int DibStride(int width, int depth) { return ((width * depth + 31) / 32) * 4; }

namespace {

// Pixel i of a run of count pixels at src as a word (0x00RRGGBB). All but the
// last are one 4-byte read; the last might end the buffer, so it reads 3 bytes.
inline std::uint32_t RunPixel(const std::uint8_t* src, int i, int count) {
    if (i == count - 1) return LoadPixel(src + 3 * i);
    std::uint32_t word;
    std::memcpy(&word, src + 3 * i, 4);
    return word & 0xFFFFFF;
}

// Reduces a run of up to 32 pixels at src to dst, which starts on a byte (the
// bytes after the run are left alone). With Keyed, pixels equal to key
// (0x00RRGGBB, as LoadPixel reads) are reduced as black and the result has bit
// 31 - i set for each key pixel i. One pass, no buffers in between: the writer
// calls this 32 times per icon.
template <int Depth, bool Keyed>
std::uint32_t ReduceRun(const std::uint8_t* src, int count, std::uint32_t key, std::uint8_t* dst) {
    std::uint32_t keyBits = 0;
    if constexpr (Depth == 24) {
        std::memcpy(dst, src, static_cast<std::size_t>(count) * 3);
        if constexpr (Keyed) {
            for (int i = 0; i < count; ++i) {
                keyBits |= static_cast<std::uint32_t>(RunPixel(src, i, count) == key) << (31 - i);
            }
            for (std::uint32_t rest = keyBits; rest != 0; rest &= rest - 1) {
                std::memset(dst + 3 * (31 - std::countr_zero(rest)), 0, 3);
            }
        }
        return keyBits;
    } else {
        [[maybe_unused]] const std::array<std::uint8_t, 32768>* lookup = nullptr;
        if constexpr (Depth == 8) lookup = &Lookup8();
        if constexpr (Depth == 4) lookup = &Bins4();
        // A byte at a time: 8 / Depth pixels, leftmost in the high bits; past the
        // end of the run the indices are 0.
        constexpr int kPerByte = 8 / Depth;
        for (int i = 0; i < count; i += kPerByte) {
            std::uint32_t packed = 0;
            std::uint32_t keys = 0;  // this byte's key flags, first pixel highest
            for (int k = 0; k < kPerByte; ++k) {
                std::uint32_t index = 0;
                if (i + k < count) {
                    std::uint32_t pixel = RunPixel(src, i + k, count);
                    if constexpr (Keyed) {
                        const bool isKey = pixel == key;
                        keys = (keys << 1) | static_cast<std::uint32_t>(isKey);
                        pixel = Pick(isKey, 0, pixel);
                    }
                    if constexpr (Depth == 8) {
                        index = Reduce8(*lookup, pixel);
                    } else if constexpr (Depth == 4) {
                        index = Reduce4(*lookup, pixel);
                    } else {
                        index = Reduce1(pixel);
                    }
                } else {
                    keys <<= 1;
                }
                packed = (packed << Depth) | index;
            }
            dst[i / kPerByte] = static_cast<std::uint8_t>(packed);
            if constexpr (Keyed) keyBits |= keys << (32 - kPerByte - i);
        }
        return keyBits;
    }
}

// Reduces one row of width pixels at src to dst (DibStride bytes; the padding
// is left alone).
template <int Depth>
void ReduceRow(const std::uint8_t* src, int width, std::uint8_t* dst) {
    for (int x = 0; x < width; x += 32, src += 96, dst += 4 * Depth) {
        ReduceRun<Depth, false>(src, std::min(32, width - x), 0, dst);
    }
}

// Writes the reduced rows of surface to out (DibStride(width, depth) * height
// bytes, zeroed by the caller).
template <int Depth>
void ReduceRows(const raster::Surface& surface, bool topDown, std::uint8_t* out) {
    const int width = surface.Width();
    const int height = surface.Height();
    const auto stride = static_cast<std::size_t>(DibStride(width, Depth));
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;
        ReduceRow<Depth>(surface.Row(y), width, out + stride * static_cast<std::size_t>(stored));
    }
}

// The icon writer's pass: rows bottom-up, key pixels reduced as black, and the
// mask bit of every key pixel set (mask rows bottom-up, 4 bytes each).
template <int Depth>
void ReduceKeyedRows(const raster::Surface& canvas, Colour key, std::uint8_t* out,
                     std::uint8_t* mask) {
    const std::uint32_t storedKey = static_cast<std::uint32_t>(BlueOf(key)) |
                                    (static_cast<std::uint32_t>(GreenOf(key)) << 8) |
                                    (static_cast<std::uint32_t>(RedOf(key)) << 16);
    const int stride = DibStride(32, Depth);
    const std::uint8_t* src = canvas.Bits();  // stored bottom-up like the file
    for (int r = 0; r < 32; ++r, out += stride, src += canvas.Stride()) {
        const std::uint32_t bits = ReduceRun<Depth, true>(src, 32, storedKey, out);
        mask[4 * r] = static_cast<std::uint8_t>(bits >> 24);
        mask[4 * r + 1] = static_cast<std::uint8_t>(bits >> 16);
        mask[4 * r + 2] = static_cast<std::uint8_t>(bits >> 8);
        mask[4 * r + 3] = static_cast<std::uint8_t>(bits);
    }
}

#if defined(__SSE2__)
// The icon writer's pass with SSE2 (part of every x86-64 processor), producing
// exactly the bytes of ReduceKeyedRows. A 32 by 32 canvas is 3072 contiguous
// bytes in file order (96-byte rows need no padding), and so are the colour
// bits and the mask at every depth, so the canvas is one run of 1024 pixels.

// Pixels 4 at a time (the 12 bytes at p) as 0x00RRGGBB words. The two 8-byte
// reads cover p to p + 11 and nothing outside them.
inline __m128i Load4Pixels(const std::uint8_t* p) {
    const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i second =
        _mm_srli_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 4)), 16);
    // Each 64-bit half now holds two pixels in bytes 0-5; the second of them
    // moves up from bytes 3-5 to 4-6.
    const __m128i x = _mm_unpacklo_epi64(first, second);
    const __m128i even = _mm_and_si128(x, _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF));
    const __m128i odd =
        _mm_and_si128(_mm_slli_epi64(x, 8), _mm_set_epi32(0xFFFFFF, 0, 0xFFFFFF, 0));
    return _mm_or_si128(even, odd);
}

// The inverse: 4 words (top bytes 0) back to 12 bytes at p, nothing written
// outside them.
inline void Store4Pixels(__m128i pixels, std::uint8_t* p) {
    // In each half the second pixel moves down from bytes 4-6 to 3-5: the half
    // holds 6 bytes, A in the low half and B in the high one.
    const __m128i halves =
        _mm_or_si128(_mm_and_si128(pixels, _mm_set_epi32(0, 0xFFFFFF, 0, 0xFFFFFF)),
                     _mm_and_si128(_mm_srli_epi64(pixels, 8),
                                   _mm_set_epi32(0xFFFF, static_cast<int>(0xFF000000u), 0xFFFF,
                                                 static_cast<int>(0xFF000000u))));
    const __m128i b = _mm_srli_si128(halves, 8);
    // Bytes 0-7: A and the first 2 bytes of B; bytes 8-11: the rest of B.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_or_si128(halves, _mm_slli_epi64(b, 48)));
    const int rest = _mm_cvtsi128_si32(_mm_srli_epi64(b, 16));
    std::memcpy(p + 8, &rest, 4);
}

// 16 flags (all-ones or zero lanes of a, b, c, d: pixels 0-3, 4-7, 8-11, 12-15)
// as bits in file order: in the low byte pixel 0 is bit 7 ... pixel 7 bit 0,
// in the high byte pixel 8 is bit 15. Each vector is reversed, the four packed
// to bytes (pixels 7..0, 15..8) and their sign bits gathered.
inline std::uint32_t FlagBits16(__m128i a, __m128i b, __m128i c, __m128i d) {
    constexpr int kReverse = _MM_SHUFFLE(0, 1, 2, 3);
    const __m128i low =
        _mm_packs_epi32(_mm_shuffle_epi32(b, kReverse), _mm_shuffle_epi32(a, kReverse));
    const __m128i high =
        _mm_packs_epi32(_mm_shuffle_epi32(d, kReverse), _mm_shuffle_epi32(c, kReverse));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

// Stores the two bytes of FlagBits16 at p.
inline void StoreFlagBits(std::uint32_t bits, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(bits);
    p[1] = static_cast<std::uint8_t>(bits >> 8);
}

// The Lookup8 and Bins4 index of 4 pixels: red, green, blue 5 bits each.
inline __m128i BinIndex(__m128i pixels) {
    return _mm_or_si128(
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(pixels, 9), _mm_set1_epi32(0x7C00)),
                     _mm_and_si128(_mm_srli_epi32(pixels, 6), _mm_set1_epi32(0x3E0))),
        _mm_and_si128(_mm_srli_epi32(pixels, 3), _mm_set1_epi32(0x1F)));
}

// Reduce4Exact for 4 pixels: the squared distances to the three group
// winners (0/80h per channel, C0C0C0, 0/FFh per channel) and the same choice
// in the same order. As 16-bit lanes a pixel is (blue, red) and (green, 0), so
// one multiply-add per pair gives a pixel's sum of squares.
inline __m128i Reduce4ExactSse2(__m128i pixels) {
    const __m128i br = _mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF));
    const __m128i g0 = _mm_and_si128(_mm_srli_epi32(pixels, 8), _mm_set1_epi32(0xFF));
    const auto distance = [&](__m128i cBr, __m128i cG0) {
        const __m128i dBr = _mm_sub_epi16(br, cBr);
        const __m128i dG0 = _mm_sub_epi16(g0, cG0);
        return _mm_add_epi32(_mm_madd_epi16(dBr, dBr), _mm_madd_epi16(dG0, dG0));
    };
    // Channel flags: above 64 picks 80h (a tie at 64 keeps 0), above 127 FFh.
    const __m128i lowBr = _mm_cmpgt_epi16(br, _mm_set1_epi16(64));
    const __m128i lowG0 = _mm_cmpgt_epi16(g0, _mm_set1_epi16(64));
    const __m128i highBr = _mm_cmpgt_epi16(br, _mm_set1_epi16(127));
    const __m128i highG0 = _mm_cmpgt_epi16(g0, _mm_set1_epi16(127));
    const __m128i lowDistance = distance(_mm_and_si128(lowBr, _mm_set1_epi16(128)),
                                         _mm_and_si128(lowG0, _mm_set1_epi16(128)));
    const __m128i highDistance = distance(_mm_and_si128(highBr, _mm_set1_epi16(255)),
                                          _mm_and_si128(highG0, _mm_set1_epi16(255)));
    const __m128i greyDistance = distance(_mm_set1_epi16(192), _mm_set1_epi32(192));
    // Index bits from the all-ones flags: red 1, green 2, blue 4.
    const __m128i weightBr = _mm_set1_epi32(static_cast<int>(0xFFFFFFFCu));  // blue -4, red -1
    const __m128i weightG0 = _mm_set1_epi32(0xFFFE);                         // green -2
    const __m128i lowIndex =
        _mm_add_epi32(_mm_madd_epi16(lowBr, weightBr), _mm_madd_epi16(lowG0, weightG0));
    const __m128i highIndex = _mm_add_epi32(
        _mm_set1_epi32(8),
        _mm_add_epi32(_mm_madd_epi16(highBr, weightBr), _mm_madd_epi16(highG0, weightG0)));
    const auto pick = [](__m128i pick, __m128i a, __m128i b) {
        return _mm_or_si128(_mm_and_si128(pick, a), _mm_andnot_si128(pick, b));
    };
    // Grey on a smaller distance than the 0/80h winner, then the 0/FFh winner
    // on a smaller distance than both: a tie keeps the lower index.
    const __m128i grey = _mm_cmpgt_epi32(lowDistance, greyDistance);
    const __m128i high = _mm_and_si128(_mm_cmpgt_epi32(lowDistance, highDistance),
                                       _mm_cmpgt_epi32(greyDistance, highDistance));
    return pick(high, highIndex, pick(grey, _mm_set1_epi32(8), lowIndex));
}

template <int Depth>
void ReduceKeyedCanvasSse2(const std::uint8_t* src, std::uint32_t storedKey, std::uint8_t* out,
                           std::uint8_t* mask) {
    [[maybe_unused]] const std::uint8_t* lookup = nullptr;
    if constexpr (Depth == 8) lookup = Lookup8().data();

    const __m128i key = _mm_set1_epi32(static_cast<int>(storedKey));
    for (int n = 0; n < 1024; n += 16) {
        __m128i pixels[4];
        __m128i isKey[4];
        for (int j = 0; j < 4; ++j) {
            const __m128i p = Load4Pixels(src + 3 * (n + 4 * j));
            isKey[j] = _mm_cmpeq_epi32(p, key);
            // A key pixel is reduced as black.
            pixels[j] = _mm_andnot_si128(isKey[j], p);
        }
        StoreFlagBits(FlagBits16(isKey[0], isKey[1], isKey[2], isKey[3]), mask + n / 8);

        if constexpr (Depth == 24) {
            for (int j = 0; j < 4; ++j) Store4Pixels(pixels[j], out + 3 * (n + 4 * j));
        } else if constexpr (Depth == 1) {
            // White exactly when r + g + b > 382 (Reduce1).
            __m128i white[4];
            for (int j = 0; j < 4; ++j) {
                const __m128i p = pixels[j];
                const __m128i byte = _mm_set1_epi32(0xFF);
                const __m128i sum =
                    _mm_add_epi32(_mm_add_epi32(_mm_and_si128(p, byte),
                                                _mm_and_si128(_mm_srli_epi32(p, 8), byte)),
                                  _mm_srli_epi32(p, 16));
                white[j] = _mm_cmpgt_epi32(sum, _mm_set1_epi32(382));
            }
            StoreFlagBits(FlagBits16(white[0], white[1], white[2], white[3]), out + n / 8);
        } else if constexpr (Depth == 4) {
            // The rule computed for every pixel (no bins, so no border cases):
            // 16 indices (0-15) packed to bytes, then two to a byte, the first
            // in the high nibble: in each 16-bit lane the first is the low byte.
            const __m128i indices = _mm_packs_epi16(
                _mm_packs_epi32(Reduce4ExactSse2(pixels[0]), Reduce4ExactSse2(pixels[1])),
                _mm_packs_epi32(Reduce4ExactSse2(pixels[2]), Reduce4ExactSse2(pixels[3])));
            const __m128i pairs =
                _mm_or_si128(_mm_and_si128(_mm_slli_epi16(indices, 4), _mm_set1_epi16(0xF0)),
                             _mm_srli_epi16(indices, 8));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n / 2),
                             _mm_packus_epi16(pairs, pairs));
        } else {
            // 8 bits: 16 Lookup8 indices (below 32768, so they pack to 16 bits
            // unchanged), looked up one by one.
            const __m128i first = _mm_packs_epi32(BinIndex(pixels[0]), BinIndex(pixels[1]));
            const __m128i second = _mm_packs_epi32(BinIndex(pixels[2]), BinIndex(pixels[3]));
            std::uint8_t* dst = out + n;
#define GC_LOOKUP_LANE(v, k) dst[k] = lookup[_mm_extract_epi16(v, k)]
            GC_LOOKUP_LANE(first, 0);
            GC_LOOKUP_LANE(first, 1);
            GC_LOOKUP_LANE(first, 2);
            GC_LOOKUP_LANE(first, 3);
            GC_LOOKUP_LANE(first, 4);
            GC_LOOKUP_LANE(first, 5);
            GC_LOOKUP_LANE(first, 6);
            GC_LOOKUP_LANE(first, 7);
            dst += 8;
            GC_LOOKUP_LANE(second, 0);
            GC_LOOKUP_LANE(second, 1);
            GC_LOOKUP_LANE(second, 2);
            GC_LOOKUP_LANE(second, 3);
            GC_LOOKUP_LANE(second, 4);
            GC_LOOKUP_LANE(second, 5);
            GC_LOOKUP_LANE(second, 6);
            GC_LOOKUP_LANE(second, 7);
#undef GC_LOOKUP_LANE
        }
    }
}
#endif

#if GC_HAVE_AVX2_PATH
// The icon writer's pass at 1, 4 and 8 bits with AVX2, 8 pixels per vector and a
// 32-pixel row per step, producing exactly the bytes of ReduceKeyedRows. The
// functions carry the target themselves (the build does not assume AVX2);
// ReduceCanvasForIcon takes them only where the processor has it.
#define GC_AVX2 __attribute__((target("avx2")))

// Pixels 8 at a time (the 24 bytes at p) as 0x00RRGGBB words: the low half
// from the 16 bytes at p, the high half from the 16 at p + 8, so nothing
// outside the 24 is read.
GC_AVX2 inline __m256i Load8Pixels(const std::uint8_t* p) {
    const __m256i x = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)), 1);
    return _mm256_shuffle_epi8(
        x, _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                            4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1));
}

// 32 flags (all-ones or zero lanes of a, b, c, d: pixels 0-7 ... 24-31) as
// the 4 bytes of a mask row read little-endian: in byte k pixel 8k is bit 7.
// Packed to bytes the lanes hold pixel quarters 0, 2, 4, 6 and 1, 3, 5, 7;
// the 64-bit permute and the byte shuffle put each byte's 8 pixels in reverse
// order, and the sign bits are gathered.
GC_AVX2 inline std::uint32_t FlagBits32(__m256i a, __m256i b, __m256i c, __m256i d) {
    const __m256i packed = _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
    const __m256i quarters = _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i reversed = _mm256_shuffle_epi8(
        quarters, _mm256_setr_epi8(11, 10, 9, 8, 3, 2, 1, 0, 15, 14, 13, 12, 7, 6, 5, 4,  //
                                   11, 10, 9, 8, 3, 2, 1, 0, 15, 14, 13, 12, 7, 6, 5, 4));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(reversed));
}

GC_AVX2 inline __m256i PickAvx2(__m256i pick, __m256i a, __m256i b) {
    return _mm256_blendv_epi8(b, a, pick);
}

GC_AVX2 inline __m256i SquaredDistanceAvx2(__m256i br, __m256i g0, __m256i cBr, __m256i cG0) {
    const __m256i dBr = _mm256_sub_epi16(br, cBr);
    const __m256i dG0 = _mm256_sub_epi16(g0, cG0);
    return _mm256_add_epi32(_mm256_madd_epi16(dBr, dBr), _mm256_madd_epi16(dG0, dG0));
}

// Reduce4ExactSse2 for 8 pixels.
GC_AVX2 inline __m256i Reduce4ExactAvx2(__m256i pixels) {
    const __m256i br = _mm256_and_si256(pixels, _mm256_set1_epi32(0x00FF00FF));
    const __m256i g0 = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), _mm256_set1_epi32(0xFF));
    const __m256i lowBr = _mm256_cmpgt_epi16(br, _mm256_set1_epi16(64));
    const __m256i lowG0 = _mm256_cmpgt_epi16(g0, _mm256_set1_epi16(64));
    const __m256i highBr = _mm256_cmpgt_epi16(br, _mm256_set1_epi16(127));
    const __m256i highG0 = _mm256_cmpgt_epi16(g0, _mm256_set1_epi16(127));
    const __m256i lowDistance =
        SquaredDistanceAvx2(br, g0, _mm256_and_si256(lowBr, _mm256_set1_epi16(128)),
                            _mm256_and_si256(lowG0, _mm256_set1_epi16(128)));
    const __m256i highDistance =
        SquaredDistanceAvx2(br, g0, _mm256_and_si256(highBr, _mm256_set1_epi16(255)),
                            _mm256_and_si256(highG0, _mm256_set1_epi16(255)));
    const __m256i greyDistance =
        SquaredDistanceAvx2(br, g0, _mm256_set1_epi16(192), _mm256_set1_epi32(192));
    const __m256i weightBr = _mm256_set1_epi32(static_cast<int>(0xFFFFFFFCu));  // blue -4, red -1
    const __m256i weightG0 = _mm256_set1_epi32(0xFFFE);                         // green -2
    const __m256i lowIndex =
        _mm256_add_epi32(_mm256_madd_epi16(lowBr, weightBr), _mm256_madd_epi16(lowG0, weightG0));
    const __m256i highIndex = _mm256_add_epi32(
        _mm256_set1_epi32(8),
        _mm256_add_epi32(_mm256_madd_epi16(highBr, weightBr), _mm256_madd_epi16(highG0, weightG0)));
    const __m256i grey = _mm256_cmpgt_epi32(lowDistance, greyDistance);
    const __m256i high = _mm256_and_si256(_mm256_cmpgt_epi32(lowDistance, highDistance),
                                          _mm256_cmpgt_epi32(greyDistance, highDistance));
    return PickAvx2(high, highIndex, PickAvx2(grey, _mm256_set1_epi32(8), lowIndex));
}

template <int Depth>
GC_AVX2 void ReduceKeyedCanvasAvx2(const std::uint8_t* src, std::uint32_t storedKey,
                                   std::uint8_t* out, std::uint8_t* mask) {
    static_assert(Depth == 1 || Depth == 4 || Depth == 8);
    [[maybe_unused]] const std::uint8_t* lookup = nullptr;
    if constexpr (Depth == 8) lookup = Lookup8().data();
    const __m256i key = _mm256_set1_epi32(static_cast<int>(storedKey));
    for (int n = 0; n < 1024; n += 32) {
        __m256i pixels[4];
        __m256i isKey[4];
        for (int j = 0; j < 4; ++j) {
            const __m256i p = Load8Pixels(src + 3 * (n + 8 * j));
            isKey[j] = _mm256_cmpeq_epi32(p, key);
            pixels[j] = _mm256_andnot_si256(isKey[j], p);  // a key pixel as black
        }
        const std::uint32_t keyBits = FlagBits32(isKey[0], isKey[1], isKey[2], isKey[3]);
        std::memcpy(mask + n / 8, &keyBits, 4);

        if constexpr (Depth == 1) {
            __m256i white[4];
            for (int j = 0; j < 4; ++j) {
                const __m256i p = pixels[j];
                const __m256i byte = _mm256_set1_epi32(0xFF);
                const __m256i sum = _mm256_add_epi32(
                    _mm256_add_epi32(_mm256_and_si256(p, byte),
                                     _mm256_and_si256(_mm256_srli_epi32(p, 8), byte)),
                    _mm256_srli_epi32(p, 16));
                white[j] = _mm256_cmpgt_epi32(sum, _mm256_set1_epi32(382));
            }
            const std::uint32_t whiteBits = FlagBits32(white[0], white[1], white[2], white[3]);
            std::memcpy(out + n / 8, &whiteBits, 4);
        } else if constexpr (Depth == 8) {
            // The 32 Lookup8 indices through memory, then looked up one by one.
            alignas(32) std::uint32_t bins[32];
            for (int j = 0; j < 4; ++j) {
                const __m256i p = pixels[j];
                const __m256i bin = _mm256_or_si256(
                    _mm256_or_si256(
                        _mm256_and_si256(_mm256_srli_epi32(p, 9), _mm256_set1_epi32(0x7C00)),
                        _mm256_and_si256(_mm256_srli_epi32(p, 6), _mm256_set1_epi32(0x3E0))),
                    _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x1F)));
                _mm256_store_si256(reinterpret_cast<__m256i*>(bins + 8 * j), bin);
            }
            for (int k = 0; k < 32; ++k) out[n + k] = lookup[bins[k]];
        } else {
            // 32 indices packed to bytes (in the quarter order of FlagBits32),
            // two to a byte with the first in the high nibble, and the
            // quarters' 2-byte groups interleaved back into pixel order.
            const __m256i indices = _mm256_packs_epi16(
                _mm256_packs_epi32(Reduce4ExactAvx2(pixels[0]), Reduce4ExactAvx2(pixels[1])),
                _mm256_packs_epi32(Reduce4ExactAvx2(pixels[2]), Reduce4ExactAvx2(pixels[3])));
            const __m256i pairs = _mm256_maddubs_epi16(indices, _mm256_set1_epi16(0x0110));
            const __m256i bytes = _mm256_packus_epi16(pairs, pairs);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n / 2),
                             _mm_unpacklo_epi16(_mm256_castsi256_si128(bytes),
                                                _mm256_extracti128_si256(bytes, 1)));
        }
    }
}

bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#undef GC_AVX2
#endif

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
    const std::uint32_t pixel = static_cast<std::uint32_t>(BlueOf(colour)) |
                                (static_cast<std::uint32_t>(GreenOf(colour)) << 8) |
                                (static_cast<std::uint32_t>(RedOf(colour)) << 16);
    switch (depth) {
        case 1:
            return static_cast<int>(Reduce1(pixel));
        case 4:
            return static_cast<int>(Reduce4(Bins4(), pixel));
        case 8:
            return static_cast<int>(Reduce8(Lookup8(), pixel));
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
    const auto entries = ReductionTableBytes(depth);
    if (bits.size() < static_cast<std::size_t>(size) || table.size() < entries.size()) {
        return false;
    }
    std::fill(bits.begin(), bits.begin() + size, std::uint8_t{0});
    ReduceInto(surface, depth, topDown, bits.data());
    std::copy(entries.begin(), entries.end(), table.begin());
    return true;
}

namespace detail {

bool ReduceCanvasForIconPortable(const raster::Surface& canvas, int depth, Colour key,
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

}  // namespace detail

namespace detail {

bool ReducePathAvailable(ReducePath path) {
    switch (path) {
        case ReducePath::Portable:
            return true;
        case ReducePath::Sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case ReducePath::Avx2:
#if GC_HAVE_AVX2_PATH
            return HasAvx2();
#else
            return false;
#endif
    }
    return false;
}

bool ReduceCanvasForIconBy(ReducePath path, const raster::Surface& canvas, int depth, Colour key,
                           std::span<std::uint8_t> bits, std::span<std::uint8_t, 128> mask) {
    if (!ReducePathAvailable(path)) return false;
    if (path == ReducePath::Portable) {
        return ReduceCanvasForIconPortable(canvas, depth, key, bits, mask);
    }
#if defined(__SSE2__)
    if (canvas.Width() != 32 || canvas.Height() != 32 || canvas.Stride() != 96) return false;
    if (bits.size() < static_cast<std::size_t>(CanvasBitsSize(depth))) return false;
    const std::uint32_t storedKey = static_cast<std::uint32_t>(BlueOf(key)) |
                                    (static_cast<std::uint32_t>(GreenOf(key)) << 8) |
                                    (static_cast<std::uint32_t>(RedOf(key)) << 16);
#if GC_HAVE_AVX2_PATH
    if (path == ReducePath::Avx2 && (depth == 1 || depth == 4 || depth == 8)) {
        if (depth == 1) {
            ReduceKeyedCanvasAvx2<1>(canvas.Bits(), storedKey, bits.data(), mask.data());
        } else if (depth == 8) {
            ReduceKeyedCanvasAvx2<8>(canvas.Bits(), storedKey, bits.data(), mask.data());
        } else {
            ReduceKeyedCanvasAvx2<4>(canvas.Bits(), storedKey, bits.data(), mask.data());
        }
        return true;
    }
#endif
    switch (depth) {
        case 1:
            ReduceKeyedCanvasSse2<1>(canvas.Bits(), storedKey, bits.data(), mask.data());
            return true;
        case 4:
            ReduceKeyedCanvasSse2<4>(canvas.Bits(), storedKey, bits.data(), mask.data());
            return true;
        case 8:
            ReduceKeyedCanvasSse2<8>(canvas.Bits(), storedKey, bits.data(), mask.data());
            return true;
        case 24:
            ReduceKeyedCanvasSse2<24>(canvas.Bits(), storedKey, bits.data(), mask.data());
            return true;
        default:
            return false;
    }
#else
    return false;
#endif
}

}  // namespace detail

bool ReduceCanvasForIcon(const raster::Surface& canvas, int depth, Colour key,
                         std::span<std::uint8_t> bits, std::span<std::uint8_t, 128> mask) {
    // The fastest path this processor has, chosen once.
    static const detail::ReducePath path =
        detail::ReducePathAvailable(detail::ReducePath::Avx2)   ? detail::ReducePath::Avx2
        : detail::ReducePathAvailable(detail::ReducePath::Sse2) ? detail::ReducePath::Sse2
                                                                : detail::ReducePath::Portable;
    return detail::ReduceCanvasForIconBy(path, canvas, depth, key, bits, mask);
}

std::array<std::uint8_t, 64> StandardPalette16{};

// Straight from the fixed table: no reduction (and no bins) at start-up.
void LoadStandardPalette16() { StandardPalette16 = kTableBytes4; }

}  // namespace gc

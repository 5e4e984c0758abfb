// Pictures as text for tests: one string per row (top row first), one character
// per pixel, so a case reads like the drawing it checks.
//
//   Surface s = SurfaceFrom({"....",
//                            ".rr.",
//                            "...."});
//   EXPECT_TRUE(Looks(s, {"....", ".##.", "...."}));
//
// A failed Looks() prints the expected and the actual picture side by side and
// marks the rows that differ. The default legend is
//   '.' black  '#' white  'r' red  'g' green  'b' blue  'y' yellow  'k' the
//   transparent key 0x0080C0FF
// and a Legend of your own can add or redefine characters. A colour with no
// character prints as '?'. Monochrome bitmaps use '#' for 1 and '.' for 0.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/raster/surface.h"

namespace gc::test {

using Picture = std::vector<std::string>;

class Legend {
  public:
    Legend(std::initializer_list<std::pair<char, raster::Colour>> extra = {}) {
        entries_ = {{'.', 0x000000}, {'#', 0xFFFFFF}, {'r', 0x0000FF},  {'g', 0x00FF00},
                    {'b', 0xFF0000}, {'y', 0x00FFFF}, {'k', 0x0080C0FF}};
        for (const auto& e : extra) Set(e.first, e.second);
    }
    void Set(char c, raster::Colour colour) {
        for (auto& e : entries_)
            if (e.first == c) {
                e.second = raster::Rgb24(colour);
                return;
            }
        entries_.insert(entries_.begin(), {c, raster::Rgb24(colour)});  // new ones win
    }
    raster::Colour ColourOf(char c) const {
        for (const auto& e : entries_)
            if (e.first == c) return e.second;
        ADD_FAILURE() << "no colour for picture character '" << c << "'";
        return 0;
    }
    char CharOf(raster::Colour colour) const {
        for (const auto& e : entries_)
            if (e.second == raster::Rgb24(colour)) return e.first;
        return '?';
    }

  private:
    std::vector<std::pair<char, raster::Colour>> entries_;
};

inline raster::Surface SurfaceFrom(const Picture& rows, const Legend& legend = Legend()) {
    const int h = static_cast<int>(rows.size());
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    raster::Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(static_cast<int>(rows[y].size()), w) << "ragged picture row " << y;
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x)
            s.SetPixel(x, y, legend.ColourOf(rows[y][x]));
    }
    return s;
}

inline raster::MonoBitmap MonoFrom(const Picture& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    raster::MonoBitmap m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x)
            m.Set(x, y, rows[y][x] == '#');
    return m;
}

inline Picture PictureOf(const raster::Surface& s, const Legend& legend = Legend()) {
    Picture rows(static_cast<std::size_t>(s.Height()));
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) rows[y] += legend.CharOf(s.GetPixel(x, y));
    return rows;
}

inline Picture PictureOf(const raster::MonoBitmap& m) {
    Picture rows(static_cast<std::size_t>(m.Height()));
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) rows[y] += m.Get(x, y) ? '#' : '.';
    return rows;
}

// Pass when the two pictures are equal; otherwise a side-by-side dump.
inline ::testing::AssertionResult SamePicture(const Picture& actual, const Picture& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure();
    result << "picture differs (expected | actual)\n";
    const std::size_t n = std::max(actual.size(), expected.size());
    std::size_t width = 0;
    for (const auto& row : expected) width = std::max(width, row.size());
    for (std::size_t y = 0; y < n; ++y) {
        const std::string e = y < expected.size() ? expected[y] : "";
        const std::string a = y < actual.size() ? actual[y] : "";
        result << "  " << e << std::string(width - e.size(), ' ') << " | " << a
               << (a != e ? "   <- row " + std::to_string(y) : "") << "\n";
    }
    return result;
}

inline ::testing::AssertionResult Looks(const raster::Surface& s, const Picture& expected,
                                        const Legend& legend = Legend()) {
    return SamePicture(PictureOf(s, legend), expected);
}

inline ::testing::AssertionResult Looks(const raster::MonoBitmap& m, const Picture& expected) {
    return SamePicture(PictureOf(m), expected);
}

}  // namespace gc::test

namespace gc::raster {

// Lets GoogleTest show surfaces and bitmaps in failures as pictures (or, when
// a small surface holds colours the default legend lacks, as hex colours).
inline void PrintTo(const raster::Surface& s, std::ostream* os) {
    *os << s.Width() << "x" << s.Height() << " surface\n";
    const test::Picture rows = test::PictureOf(s);
    bool unknown = false;
    for (const auto& row : rows) unknown = unknown || row.find('?') != std::string::npos;
    if (!unknown) {
        for (const auto& row : rows) *os << "  " << row << "\n";
    } else if (s.Width() <= 32 && s.Height() <= 32) {
        for (int y = 0; y < s.Height(); ++y) {
            *os << " ";
            for (int x = 0; x < s.Width(); ++x) {
                char hex[8];
                std::snprintf(hex, sizeof hex, " %06X", s.GetPixel(x, y));
                *os << hex;
            }
            *os << "\n";
        }
    }
}

inline void PrintTo(const MonoBitmap& m, std::ostream* os) {
    *os << m.Width() << "x" << m.Height() << " bitmap\n";
    for (const auto& row : test::PictureOf(m)) *os << "  " << row << "\n";
}

}  // namespace gc::raster

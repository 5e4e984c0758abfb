// The raster layer against the platform's own pixels: every case of the measured
// tables in fixtures/platform-raster (shapes in three fill styles, lines of width
// 1 to 5), drawn on a 32 by 32 surface with the same initial fill, must give the
// same picture. The cases the tables mark as faults of the measuring platform
// (stray spans of narrow filled ellipses) are left out. The first differing
// cases are printed as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ascii_picture.h"
#include "core/raster/ops.h"

namespace gc::raster {
namespace {

using nlohmann::json;

constexpr int kShownFailures = 3;

json ReadTable(const std::string& name) {
    std::ifstream in(std::string(GC_FIXTURES_DIR) + "/platform-raster/" + name);
    if (!in) {
        ADD_FAILURE() << "cannot read " << name;
        return json::object();
    }
    return json::parse(in);
}

Colour ColourOf(const json& value) {
    return static_cast<Colour>(std::stoul(value.get<std::string>(), nullptr, 16));
}

test::Legend LegendOf(const json& c) {
    test::Legend legend;
    for (const auto& [ch, colour] : c.at("legend").items()) legend.Set(ch[0], ColourOf(colour));
    return legend;
}

// Compares one case; on a difference adds its picture to report while fewer than
// kShownFailures are there, and counts it.
class Comparison {
  public:
    void Check(const std::string& title, const raster::Surface& got, const json& c) {
        ++cases_;
        const test::Picture want = c.at("pixels").get<test::Picture>();
        const auto same = test::SamePicture(test::PictureOf(got, LegendOf(c)), want);
        if (same) return;
        if (++failures_ <= kShownFailures) report_ << title << ": " << same.message() << "\n";
    }
    void Expect(int minimumCases) const {
        EXPECT_GE(cases_, minimumCases) << "the table has fewer cases than expected";
        EXPECT_EQ(failures_, 0) << failures_ << " of " << cases_ << " cases differ; the first:\n"
                                << report_.str();
    }

  private:
    int cases_ = 0;
    int failures_ = 0;
    std::ostringstream report_;
};

// The table's flags for the cases where the measuring platform painted stray
// spans (mirror_symmetric is null where it was not judged).
bool MarkedAsPlatformFault(const json& c) {
    return c.value("drawn_outside_box", false) ||
           (c.contains("mirror_symmetric") && c.at("mirror_symmetric") == false);
}

raster::Surface Initial(const json& table) {
    raster::Surface s(32, 32);
    s.Fill(ColourOf(table.at("initial_fill")));
    return s;
}

TEST(PlatformRaster, ShapesMatchTheMeasuredTable) {
    const json table = ReadTable("shapes.json");
    Comparison comparison;
    for (const json& c : table.value("cases", json::array())) {
        if (MarkedAsPlatformFault(c)) continue;
        const auto b = c.at("box").get<std::vector<int>>();
        const Rect box{b[0], b[1], b[2], b[3]};
        const std::string style = c.at("style").get<std::string>();
        const Pen pen{0x000000, 1, style == "fill_only"};
        const Brush brush{0x00FF00, style == "outline"};
        const std::string op = c.at("op").get<std::string>();
        raster::Surface s = Initial(table);
        if (op == "Rectangle")
            DrawRectangle(s, box, pen, brush);
        else if (op == "Ellipse")
            DrawEllipse(s, box, pen, brush);
        else
            DrawRoundRect(s, box, 10, 10, pen, brush);
        comparison.Check(op + " " + style + " " + c.at("box").dump(), s, c);
    }
    comparison.Expect(800);
}

TEST(PlatformRaster, LinesMatchTheMeasuredTable) {
    const json table = ReadTable("lines.json");
    Comparison comparison;
    for (const json& c : table.value("cases", json::array())) {
        const auto from = c.at("from").get<std::vector<int>>();
        const auto to = c.at("to").get<std::vector<int>>();
        const int width = c.at("pen").at("width").get<int>();
        raster::Surface s = Initial(table);
        DrawLine(s, from[0], from[1], to[0], to[1], Pen{0x000000, width, false});
        comparison.Check("line " + c.at("from").dump() + " to " + c.at("to").dump() + " width " +
                             std::to_string(width),
                         s, c);
    }
    comparison.Expect(90);
}

// The width-1 rule beyond the table: every line between two points of a 13 by 13
// area, checked against the rule worked out on its own (one pixel per major
// step, the start in and the end out, the minor coordinate the nearest pixel to
// the exact line with a tie going up or left).
TEST(PlatformRaster, WidthOneLinesFollowTheTieRuleEverywhere) {
    int failures = 0;
    for (int x0 = 0; x0 <= 12; ++x0)
        for (int y0 = 0; y0 <= 12; ++y0)
            for (int x1 = 0; x1 <= 12; ++x1)
                for (int y1 = 0; y1 <= 12; ++y1) {
                    raster::Surface got(16, 16);
                    got.Fill(0xFFFFFF);
                    DrawLine(got, x0 + 1, y0 + 1, x1 + 1, y1 + 1, Pen{0x000000, 1, false});
                    raster::Surface want(16, 16);
                    want.Fill(0xFFFFFF);
                    const int dx = x1 - x0, dy = y1 - y0;
                    const bool xMajor = std::abs(dx) >= std::abs(dy);
                    const int major = std::max(std::abs(dx), std::abs(dy));
                    const int step = (xMajor ? dx : dy) < 0 ? -1 : 1;
                    const int slope = xMajor ? dy : dx;
                    for (int t = 0; t < major; ++t) {
                        // t * slope / major = whole + rest / major, 0 <= rest < major.
                        int whole = (t * slope) / major;
                        int rest = t * slope - whole * major;
                        if (rest < 0) {
                            --whole;
                            rest += major;
                        }
                        const int minor = whole + (2 * rest > major ? 1 : 0);
                        const int x = xMajor ? x0 + step * t : x0 + minor;
                        const int y = xMajor ? y0 + minor : y0 + step * t;
                        want.SetPixel(x + 1, y + 1, 0x000000);
                    }
                    if (test::PictureOf(got) != test::PictureOf(want) && ++failures <= 3) {
                        ADD_FAILURE()
                            << "line " << x0 << "," << y0 << " to " << x1 << "," << y1 << "\n"
                            << test::SamePicture(test::PictureOf(got), test::PictureOf(want))
                                   .message();
                    }
                }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace gc::raster

/*
 * Checks how typed text becomes a number: ReadLeadingNumber takes the decimal number at the front
 * as a double, and TypedInt32 rounds it half to even into an optional 32-bit integer.
 * RoundHalfEven and RoundToInt32 are also tested directly, so a wrong result can be traced to
 * reading, rounding or the range check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/canvas/typed_number.h"

namespace gc {
namespace {

// Text without a leading number counts as 0, not as a missing value. Exponents and hex prefixes
// are not read, so "1e3" stops after the 1.
TEST(TypedNumber, LeadingDecimalNumberAndHalfEvenRounding) {
    struct Case {
        const char* text;
        double read;
        int rounded;
    };
    const Case cases[] = {
        {"31", 31, 31},     {"32", 32, 32},         {"-1", -1, -1},    {"abc", 0, 0},
        {"2.5", 2.5, 2},    {"3.5", 3.5, 4},        {" 7x", 7, 7},     {".5", 0.5, 0},
        {"5.", 5, 5},       {"1e3", 1, 1},          {"0x10", 0, 0},    {"", 0, 0},
        {"+4.5", 4.5, 4},   {"-2.5", -2.5, -2},     {"-0.5", -0.5, 0}, {"\t 30.5 ", 30.5, 30},
        {"31.4", 31.4, 31}, {"- 5", 0, 0},          {".", 0, 0},       {"-.", 0, 0},
        {"1.2.3", 1.2, 1},  {"  -7.51", -7.51, -8}, {"007", 7, 7},     {"x5", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.read) << '"' << c.text << '"';
        EXPECT_EQ(TypedInt32(c.text), c.rounded) << '"' << c.text << '"';
    }
}

TEST(TypedNumber, NumbersThatDoNotFitAreRefused) {
    EXPECT_EQ(TypedInt32("2147483647"), 2147483647);
    EXPECT_EQ(TypedInt32("-2147483648"), -2147483647 - 1);
    EXPECT_FALSE(TypedInt32("2147483648").has_value());
    EXPECT_FALSE(TypedInt32("-2147483649").has_value());
    const std::string huge(400, '9');
    EXPECT_TRUE(std::isinf(ReadLeadingNumber(huge)));
    EXPECT_FALSE(TypedInt32(huge).has_value());
    EXPECT_TRUE(std::isinf(ReadLeadingNumber("-" + huge)));
    EXPECT_LT(ReadLeadingNumber("-" + huge), 0);
    EXPECT_EQ(TypedInt32("0." + std::string(400, '0') + "1"), 0);
    EXPECT_FALSE(RoundToInt32(std::nan("")).has_value());
}

// Doubles near 1e17 have no fractional part, so that value must come back unchanged.
TEST(TypedNumber, RoundHalfEven) {
    const double cases[][2] = {{0.5, 0},    {1.5, 2},    {2.5, 2},  {-1.5, -2},        {-2.5, -2},
                               {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e17 + 0.0, 1e17}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace gc

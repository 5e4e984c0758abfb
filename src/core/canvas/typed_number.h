// Numbers the user types: the leading decimal number of a text, and rounding to
// an integer with halves to even.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace gc {

// The leading decimal number of text: leading blanks (spaces, tabs, line
// breaks), an optional sign, then digits with an optional fraction (".5" and
// "5." both count). No exponent and no hex: "1e3" reads 1, "0x10" reads 0.
// Text with no number reads 0. A number too large for a double reads as
// infinity of its sign.
double ReadLeadingNumber(std::string_view text);

// Nearest integer value, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
double RoundHalfEven(double value);

// RoundHalfEven(value) as a 32-bit integer; nullopt when it does not fit (or
// value is not finite).
std::optional<std::int32_t> RoundToInt32(double value);

// ReadLeadingNumber then RoundToInt32: "2.5" -> 2, "abc" -> 0, a number that
// does not fit -> nullopt.
std::optional<std::int32_t> TypedInt32(std::string_view text);

}  // namespace gc

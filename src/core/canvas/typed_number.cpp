/*
 * Turns typed text into a number in steps that also work alone. ReadLeadingNumber scans the text
 * and gives from_chars only the digits it accepted, RoundHalfEven makes the value whole, and
 * RoundToInt32 checks the range. Text without a number thus ends as 0, an oversized number as
 * nullopt.
 */
#include "core/canvas/typed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace gc {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ReadLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The digits, the point and the fraction digits; nothing else.
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count, so a lone sign or point returns here and number is
    // never empty at back and front.
    if (digits == 0) return 0.0;

    // from_chars in fixed format reads exactly this shape, without locale.
    std::string number(text.substr(start, i - start));
    if (number.back() == '.') number.pop_back();
    if (number.front() == '.') number.insert(number.begin(), '0');
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Overflow when the whole part has a non-zero digit, else underflow.
        const std::string_view whole(number.data(), std::min(number.find('.'), number.size()));
        value = whole.find_first_not_of('0') == std::string_view::npos
                    ? 0.0
                    : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1.0;
    // floor goes towards minus infinity, so negative halves also give 0.5: -1.5 has the even down
    // -2 and keeps it, -0.5 has down -1 and moves up to 0.
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::optional<std::int32_t> RoundToInt32(double value) {
    const double rounded = RoundHalfEven(value);
    if (!std::isfinite(rounded)) return std::nullopt;
    // Tested after rounding: 2147483647.5 becomes 2147483648 and is refused, -2147483648.5 becomes
    // -2147483648 and fits. Out of range, the cast would be undefined.
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> TypedInt32(std::string_view text) {
    return RoundToInt32(ReadLeadingNumber(text));
}

}  // namespace gc

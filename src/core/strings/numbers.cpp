/*
 * Converts script doubles to integers or rounded values and reads hexadecimal and decimal digit
 * texts. Each range limit is tested before any cast, so no conversion leaves its defined range.
 * The functions keep no state and do not call one another.
 */
#include "core/strings/numbers.h"

#include <climits>
#include <cmath>

namespace nb {

namespace {

// Beyond 2^52 a double has no fractional digits left to round away.
constexpr double kNoFractionBeyond = 4503599627370496.0;

// Blank plus the control characters tab through carriage return, without depending on the current
// locale.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined; INT_MAX is exact as a double, so >= catches it too.
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

std::uint32_t TruncateToUInt32(double value) {
    // The negated test also rejects NaN, since every comparison with NaN is false. The detour
    // through 64 bits avoids a direct negative double to uint32 conversion; the narrowing then
    // wraps modulo 2^32, so -1.0 gives 0xFFFFFFFF.
    if (!(value > -2147483649.0 && value < 4294967296.0)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

double RoundHalfUp(double value, int places) {
    if (!std::isfinite(value)) return value;
    // Through memory: an x87 register holds 10^-400 as a number where the
    // double is 0, and the checks below and the division must see one value.
    volatile double stored = std::pow(10.0, places);
    const double scale = stored;
    // A very negative places value, such as -400, underflows the scale to zero; returning here
    // avoids dividing by zero.
    if (scale == 0.0) return 0.0;
    if (!std::isfinite(scale)) return value;
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < kNoFractionBeyond)) return value;
    // Example: (1.25, 1) scales to 12.5, floor(13.0) is 13, divided back gives 1.3; (-2.5, 0)
    // gives floor(-2.0), that is -2.
    return std::floor(scaled + 0.5) / scale;
}

std::uint32_t ParseHexNumber(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && IsCSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // "0x" is skipped only when a hex digit follows, so "0x" or "0xg" reads just the "0" and gives
    // 0.
    if (at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        HexDigitValue(text[at + 2]) >= 0)
        at += 2;
    std::uint64_t value = 0;
    bool anyDigit = false;
    bool overflow = false;
    for (; at < text.size() && HexDigitValue(text[at]) >= 0; ++at) {
        anyDigit = true;
        // After overflow the remaining digits are consumed but not added, so value stays below
        // 2^37 and never wraps.
        if (overflow) continue;
        value = value * 16 + static_cast<std::uint64_t>(HexDigitValue(text[at]));
        overflow = value > 0xFFFFFFFFull;
    }
    if (!anyDigit) return 0;
    if (overflow) return 0xFFFFFFFFu;
    const std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    // Unsigned subtraction wraps: "-1" gives 0xFFFFFFFF. An overflowing negative has already
    // returned 0xFFFFFFFF unnegated.
    return negative ? 0u - magnitude : magnitude;
}

bool ParseDecimalDigits(std::string_view text, std::uint64_t& value) {
    // Nineteen nines stay below 2^64, so the loop cannot overflow; twenty-digit texts are refused
    // even when they would fit. On failure `value` may hold a partial number.
    if (text.empty() || text.size() > 19) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

}  // namespace nb

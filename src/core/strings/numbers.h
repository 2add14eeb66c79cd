#pragma once
// Numbers as scripts hand them over: every script number is a double, and the
// actions that need an integer, a rounded value or a hexadecimal reading get it
// here, without the undefined behaviour of converting an out-of-range double.
#include <cstdint>
#include <string>
#include <string_view>

namespace nb {

// Truncates toward zero; NaN reads as 0 and values beyond the int range are
// held at its ends.
int TruncateToInt(double value);

// Truncates toward zero into 32 bits: 0 to 2^32 - 1 as they are, -2^31 to -1
// as their two's-complement pattern (a 32-bit value written signed); NaN and
// anything beyond both ranges give 0.
std::uint32_t TruncateToUInt32(double value);

// value × 10^places rounded half up (toward positive infinity), scaled back:
// 2.5 → 3, −2.5 → −2, (1.25, 1) → 1.3. A value that has no digits left to round
// at that scale comes back unchanged; a scale coarser than any double gives 0.
double RoundHalfUp(double value, int places);

// Reads an unsigned 32-bit hexadecimal number: leading white space, an optional
// sign (a minus negates modulo 2^32), an optional "0x", then digits up to the
// first non-digit. No digits give 0; more than 32 bits give 0xFFFFFFFF.
std::uint32_t ParseHexNumber(const std::string& text);

// Plain decimal digits that fit 64 bits (at most 19): no sign, no spaces.
bool ParseDecimalDigits(std::string_view text, std::uint64_t& value);

}  // namespace nb

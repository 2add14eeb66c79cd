#pragma once
// Human-readable sizes: "1.5 KB"-style numbers with the unit chosen by size
// and the digits of the whole part grouped in threes.
#include <string>

namespace nb {

enum SizeUnit {
    kSizeAutomatic = 1,
    kSizeBytes = 2,
    kSizeKilobytes = 3,
    kSizeMegabytes = 4,
    kSizeGigabytes = 5,
    kSizeTerabytes = 6,
};

// The unit to show `bytes` in: a requested unit held to 1..6, where 1 picks by
// size (terabytes from 2^40, gigabytes from 2^30, megabytes from 2^20,
// kilobytes from 1024, bytes below).
SizeUnit ResolveSizeUnit(double bytes, int requested);

// The number in that unit: bytes "%.0f"; kilobytes "%.0f" from 100 on, else
// "%.1f"; megabytes "%.1f" from 10 on, else "%.2f"; gigabytes and terabytes
// "%.2f". With the separator, commas group the whole part's digits in threes.
std::string FormatSizeNumber(double bytes, SizeUnit unit, bool thousandsSeparator);

// "1234567.5" → "1,234,567.5"; a sign stays in front, the decimal part and
// texts that are not numbers stay as they are.
std::string GroupThousands(const std::string& number);

// The message identifier of the unit's word in the current language.
const char* SizeUnitMessageId(SizeUnit unit);

}  // namespace nb

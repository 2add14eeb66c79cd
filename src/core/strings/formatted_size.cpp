/*
 * Picks a display unit for a byte count and prints the number in it. ResolveSizeUnit either keeps
 * a requested unit or picks the largest 1024-based unit the count reaches. FormatSizeNumber
 * divides by that unit, uses fewer decimals as the value grows, and may group the digits through
 * GroupThousands. SizeUnitMessageId names the word shown beside the number. Example: 1536 bytes
 * resolve to kilobytes and print as "1.5".
 */
#include "core/strings/formatted_size.h"


#include "core/text/strings.h"

namespace nb {

namespace {

constexpr double kKilobyte = 1024.0;
constexpr double kMegabyte = kKilobyte * 1024.0;
constexpr double kGigabyte = kMegabyte * 1024.0;
constexpr double kTerabyte = kGigabyte * 1024.0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SizeUnit ResolveSizeUnit(double bytes, int requested) {
    // Requests 2 to 6 are used as given, larger ones become terabytes, and 1, 0 or any negative
    // request falls through to the choice by size.
    if (requested > kSizeAutomatic && requested <= kSizeTerabytes) return static_cast<SizeUnit>(requested);
    if (requested > kSizeTerabytes) return kSizeTerabytes;
    if (bytes >= kTerabyte) return kSizeTerabytes;
    if (bytes >= kGigabyte) return kSizeGigabytes;
    if (bytes >= kMegabyte) return kSizeMegabytes;
    if (bytes >= kKilobyte) return kSizeKilobytes;
    return kSizeBytes;
}

std::string FormatSizeNumber(double bytes, SizeUnit unit, bool thousandsSeparator) {
    std::string number;
    switch (unit) {
        case kSizeKilobytes: {
            const double value = bytes / kKilobyte;
            // Example: 150000 bytes are 146.48 KB and print "146"; 1536 bytes print "1.5".
            number = Format(value >= 100.0 ? "%.0f" : "%.1f", value);
            break;
        }
        case kSizeMegabytes: {
            const double value = bytes / kMegabyte;
            number = Format(value >= 10.0 ? "%.1f" : "%.2f", value);
            break;
        }
        case kSizeGigabytes: number = Format("%.2f", bytes / kGigabyte); break;
        case kSizeTerabytes: number = Format("%.2f", bytes / kTerabyte); break;
        // Besides bytes, this catches kSizeAutomatic or any other value passed in directly,
        // printed as whole bytes.
        default: number = Format("%.0f", bytes); break;
    }
    return thousandsSeparator ? GroupThousands(number) : number;
}

std::string GroupThousands(const std::string& number) {
    size_t begin = 0;
    if (begin < number.size() && (number[begin] == '-' || number[begin] == '+')) ++begin;
    size_t end = begin;
    while (end < number.size() && IsDigit(number[end])) ++end;
    // A text with no leading digits, such as "nan" or "-inf", comes back unchanged.
    if (end == begin) return number;
    std::string grouped = number.substr(0, begin);
    for (size_t at = begin; at < end; ++at) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // three: in "1234567" before the "2" (6 left) and the "5" (3 left), giving "1,234,567".
        if (at > begin && (end - at) % 3 == 0) grouped += ',';
        grouped += number[at];
    }
    grouped.append(number, end, std::string::npos);
    return grouped;
}

const char* SizeUnitMessageId(SizeUnit unit) {
    switch (unit) {
        case kSizeKilobytes: return "MSG_SIZE_KILOBYTES";
        case kSizeMegabytes: return "MSG_SIZE_MEGABYTES";
        case kSizeGigabytes: return "MSG_SIZE_GIGABYTES";
        case kSizeTerabytes: return "MSG_SIZE_TERABYTES";
        default: return "MSG_SIZE_BYTES";
    }
}

}  // namespace nb

/*
 * Compares two version texts by turning each into a list of signed decimal parts of any length and
 * comparing the lists position by position. ParseVersion skips a leading V and cuts at dots, and
 * ParsePart reduces each piece to a canonical form: a sign plus digits without leading zeros.
 * CompareParts then orders two parts by sign, then by digit count, then by the digits themselves,
 * so no part is ever converted to a machine integer.
 */
#include "core/strings/file_versions.h"

#include <vector>

namespace nb {

namespace {

// After the 200th part the loop stops, so any text after the 200th dot never affects the order.
constexpr size_t kMaxVersionParts = 200;

// A decimal number of any size: its sign and its digits without leading zeros
// (zero has no digits and no sign).
struct VersionPart {
    bool negative = false;
    std::string digits;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

VersionPart ParsePart(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    VersionPart part;
    bool negative = false;
    // The sign is taken before the empty check, so a lone "-" or "+" reads as zero; a blank
    // between sign and digits is a non-digit and also gives zero.
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
    if (begin == end) return part;
    for (size_t at = begin; at < end; ++at)
        if (!IsDigit(text[at])) return part;
    while (begin < end && text[begin] == '0') ++begin;
    part.digits = text.substr(begin, end - begin);
    // "-0" and "-000" lose their sign here, so every zero is the same default part.
    part.negative = negative && !part.digits.empty();
    return part;
}

std::vector<VersionPart> ParseVersion(const std::string& version) {
    size_t start = (!version.empty() && (version[0] == 'V' || version[0] == 'v')) ? 1 : 0;
    std::vector<VersionPart> parts;
    while (parts.size() < kMaxVersionParts) {
        const size_t dot = version.find('.', start);
        parts.push_back(ParsePart(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Without leading zeros, more digits means a larger number; equal lengths compare in digit order:
// "10" against "9" gives 1 on length alone.
int CompareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CompareParts(const VersionPart& a, const VersionPart& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    const int magnitude = CompareMagnitudes(a.digits, b.digits);
    // Between two negatives the larger magnitude is the lower value: -10 against -9 gives -1.
    return a.negative ? -magnitude : magnitude;
}

}  // namespace

int CompareFileVersions(const std::string& a, const std::string& b) {
    const std::vector<VersionPart> left = ParseVersion(a);
    const std::vector<VersionPart> right = ParseVersion(b);
    // A default part has no digits and no sign, the same form ParsePart gives any zero.
    const VersionPart zero;
    for (size_t i = 0; i < left.size() || i < right.size(); ++i) {
        const int order = CompareParts(i < left.size() ? left[i] : zero, i < right.size() ? right[i] : zero);
        if (order != 0) return order;
    }
    return 0;
}

}  // namespace nb

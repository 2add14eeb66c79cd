/*
 * Byte-wise string helpers for replacing, trimming, comparing and turning a reversed search hit
 * into a forward position. None of them folds case or consults a locale, and none keeps state.
 */
#include "core/strings/text_edits.h"

namespace nb {

const char kWhiteSpaceCharacters[] = " \t\n\v\f\r";

std::string ReplaceMatches(const std::string& text, const std::string& searchable, const std::string& search,
                           const std::string& replacement) {
    if (search.empty()) return text;
    // Positions found in a copy of another length would cut the wrong bytes.
    const std::string& haystack = searchable.size() == text.size() ? searchable : text;
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t hit = haystack.find(search, start);
        if (hit == std::string::npos) break;
        out.append(text, start, hit - start);
        out += replacement;
        // Scanning resumes after the whole match, so matches never overlap: "aaa" with "aa"
        // replaced by "X" gives "Xa".
        start = hit + search.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string TrimLeading(const std::string& text, const std::string& characters) {
    const size_t first = text.find_first_not_of(characters);
    // A text made only of those bytes trims to empty.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimTrailing(const std::string& text, const std::string& characters) {
    const size_t last = text.find_last_not_of(characters);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

int CompareBytes(const std::string& a, const std::string& b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

double LastPositionFromReversed(size_t textLength, size_t searchLength, double reversedPosition) {
    // Example: text length 10, search length 3, reversed hit at 1 covers original positions 10
    // down to 8, so 10 - 3 - 1 + 2 = 8.
    return static_cast<double>(textLength) - static_cast<double>(searchLength) - reversedPosition + 2;
}

}  // namespace nb

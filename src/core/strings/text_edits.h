#pragma once
// Byte-wise text edits behind the String actions: replacing, trimming and
// comparing. Case-insensitive forms get their case-folded copies from the
// caller (the system folds case; these helpers only work on bytes).
#include <string>

namespace nb {

// What counts as white space when no characters are named: blank, tab, line
// feed, vertical tab, form feed and carriage return.
extern const char kWhiteSpaceCharacters[];

// Replaces every non-overlapping occurrence of `search`, scanning from the
// start, by `replacement`. Matches are looked for in `searchable`, a copy of
// `text` of the same length (for instance upper-cased), and cut out of `text`,
// so the unmatched parts keep their case. An empty search changes nothing.
std::string ReplaceMatches(const std::string& text, const std::string& searchable, const std::string& search,
                           const std::string& replacement);

// Removes the leading (trailing) bytes that occur in `characters`.
std::string TrimLeading(const std::string& text, const std::string& characters);
std::string TrimTrailing(const std::string& text, const std::string& characters);

// −1, 0 or 1 by comparing unsigned bytes; a text that is a prefix of the other is lower.
int CompareBytes(const std::string& a, const std::string& b);

// The one-based position of the last occurrence of a search text, given the
// one-based position at which its reversed form was found in the reversed text.
double LastPositionFromReversed(size_t textLength, size_t searchLength, double reversedPosition);

}  // namespace nb

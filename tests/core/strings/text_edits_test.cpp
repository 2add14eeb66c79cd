/*
 * Tests the text helpers. ReplaceMatches finds matches in a searchable copy and edits the original
 * at the same positions. TrimLeading and TrimTrailing strip named characters from one end.
 * CompareBytes orders texts by unsigned bytes, and LastPositionFromReversed maps a hit in reversed
 * text back to the original.
 */
#include "core/strings/text_edits.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Matches are taken left to right without overlapping, so "aa" is replaced twice in "aaaa" and
// once in "aaa". An empty pattern changes nothing, and an empty replacement deletes. An
// upper-cased copy gives case-blind replacement. Null bytes count as ordinary characters.
TEST(TextEdits, ReplacementsAreFoundInTheSearchableCopy) {
    EXPECT_EQ(ReplaceMatches("Hello hello", "HELLO HELLO", "HELLO", "bye"), "bye bye");
    EXPECT_EQ(ReplaceMatches("Hello hello", "Hello hello", "hello", "bye"), "Hello bye");
    EXPECT_EQ(ReplaceMatches("aaaa", "aaaa", "aa", "b"), "bb");
    EXPECT_EQ(ReplaceMatches("aaa", "aaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceMatches("abc", "abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceMatches("abc", "abc", "b", ""), "ac");
    EXPECT_EQ(ReplaceMatches("AbC", "ABC", "ABC", "x"), "x");
    // A copy of another length is not trusted for positions.
    EXPECT_EQ(ReplaceMatches("abc", "XXXXabc", "abc", "x"), "x");
    EXPECT_EQ(ReplaceMatches(std::string("a\0b", 3), std::string("a\0b", 3), std::string("\0", 1), "-"), "a-b");
}

// kWhiteSpaceCharacters holds space, tab, carriage return, line feed, vertical tab and form feed.
// Text made only of trimmed characters becomes empty, and an empty set of characters leaves the
// text alone.
TEST(TextEdits, TrimmingRemovesOnlyTheNamedCharacters) {
    EXPECT_EQ(TrimLeading(" \t\r\n\v\fabc ", kWhiteSpaceCharacters), "abc ");
    EXPECT_EQ(TrimTrailing(" abc \t\r\n\v\f", kWhiteSpaceCharacters), " abc");
    EXPECT_EQ(TrimLeading("xxyabcx", "xy"), "abcx");
    EXPECT_EQ(TrimTrailing("xabcyxx", "xy"), "xabc");
    EXPECT_EQ(TrimLeading("xxx", "x"), "");
    EXPECT_EQ(TrimTrailing("xxx", "x"), "");
    EXPECT_EQ(TrimLeading("abc", ""), "abc");
    EXPECT_EQ(TrimTrailing("", "x"), "");
}

// Because bytes compare unsigned, "\xE9" sorts after "z" and "B" sorts before "a". A prefix sorts
// first, and the results are exactly -1, 0 or 1.
TEST(TextEdits, ComparisonIsByUnsignedBytes) {
    EXPECT_EQ(CompareBytes("abc", "abc"), 0);
    EXPECT_EQ(CompareBytes("abc", "abd"), -1);
    EXPECT_EQ(CompareBytes("abd", "abc"), 1);
    EXPECT_EQ(CompareBytes("ab", "abc"), -1);
    EXPECT_EQ(CompareBytes("B", "a"), -1);
    EXPECT_EQ(CompareBytes("\xE9", "z"), 1);
    EXPECT_EQ(CompareBytes("", ""), 0);
}

// For text length n, pattern length m and 1-based position p in the reversed text, the result is n
// - p - m + 2. For "ef" in "abcdef" this gives 6 - 1 - 2 + 2 = 5.
TEST(TextEdits, LastPositionsComeFromTheReversedSearch) {
    EXPECT_EQ(LastPositionFromReversed(5, 1, 2), 4);  // "l" in "Hello": "l" found at 2 of "olleH"
    EXPECT_EQ(LastPositionFromReversed(6, 2, 1), 5);  // "ef" in "abcdef"
    EXPECT_EQ(LastPositionFromReversed(3, 3, 1), 1);
}

}  // namespace
}  // namespace nb

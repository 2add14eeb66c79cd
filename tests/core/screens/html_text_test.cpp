/*
 * Exercises HtmlToPlainText on inputs that stress its scanning. These cover closing tags of style
 * and script in any case or malformed, entities whose semicolon lies near the ten-character limit,
 * and long inputs built by shared helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/screens/html_text.h"
#include "../project/hostile_project_files.h"

namespace nb {
namespace {

// Closing tags match in any case and allow a space before '>'. Near misses such as "</styl>" or
// "</ style>" do not end the element, and an element that is never closed swallows the rest of the
// text.
TEST(HtmlTextConversion, ClosingTagsOfSkippedElementsAreFoundInAnyCase) {
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<STYLE>p{}</StYlE>after", "after"},
        {"<script>a</SCRIPT >b<style>c</style>d", "bd"},
        {"<style>never closed <p>x</p>", ""},
        {"<style>a</styl>b</style>c", "c"},
        {"<style></ style></style>kept", "kept"},
        {"<script></scrip", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlToPlainText(c.html), c.text) << c.html;
}

TEST(HtmlTextConversion, AnEntityEndsWithinTenCharactersOfItsAmpersand) {
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"&#00000065;", "A"},               // ";" ten characters on
        {"&#000000065;", "&#000000065;"},  // eleven
        {"&amp", "&amp"},
        {"&&amp;", "&&"},
        {"x&", "x&"},
        {"&;", "&;"},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlToPlainText(c.html), c.text) << c.html;
}

// Both took time in the square of the text's length: 27,000 pairs about 15 s,
// two million ampersands minutes.
TEST(HtmlTextConversion, LongTextsOfElementsOrAmpersandsConvert) {
    // These inputs must convert in reasonable time; the comment above gives the quadratic cost
    // they had. Ampersands that never form an entity are kept, and a final "amp;" turns only the
    // last '&' into one.
    EXPECT_EQ(HtmlToPlainText(hostile::HtmlOfStylePairs()), "end");
    const std::string ampersands = hostile::HtmlOfAmpersands();
    EXPECT_EQ(HtmlToPlainText(ampersands), ampersands);
    EXPECT_EQ(HtmlToPlainText(ampersands + "amp;"), ampersands);
}

}  // namespace
}  // namespace nb

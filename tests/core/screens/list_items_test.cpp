/*
 * Covers item helpers that work without a window: splitting item text into lines, splitting combo
 * text and data, sorted and positional inserts with one-based positions, and text merges that keep
 * marks. Also covers HTML wrapping, the plain-text fallback, and reading a scrolling text file,
 * which returns an error text instead of the contents.
 */
#include <gtest/gtest.h>

#include "core/screens/html_text.h"
#include "core/screens/list_items.h"
#include "core/screens/scroll_text_file.h"

#include <cstdio>
#include <fstream>

namespace nb {
namespace {

// Renders each item's text, then "*" if selected and "v" if checked, then a comma. One string thus
// shows both the order and the marks.
std::string Texts(const std::vector<ListBoxItem>& items) {
    std::string texts;
    for (const ListBoxItem& item : items) texts += item.text + (item.selected ? "*" : "") + (item.checked ? "v" : "") + ",";
    return texts;
}

TEST(ListItems, TextLinesAndComboData) {
    // CR LF and lone LF both separate lines. A trailing break adds no empty item, but a blank line
    // inside the text stays. An empty text gives no items.
    EXPECT_EQ(SplitItemLines("a\r\nb\r\n\r\nc\r\n"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitItemLines("one\ntwo"), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(SplitItemLines("").empty());
    // Only the first ";;" splits the text: the rest, including later ";;", stays in data. A text
    // without the separator formats back unchanged.
    const ComboItem red = ParseComboItem("Red;;FF0000;;x");
    EXPECT_EQ(red.text, "Red");
    EXPECT_EQ(red.data, "FF0000;;x");
    EXPECT_EQ(FormatComboItem(red), "Red;;FF0000;;x");
    EXPECT_EQ(FormatComboItem(ParseComboItem("Plain")), "Plain");
}

TEST(ListItems, WithoutAWindowTheListKeepsItsOwnOrder) {
    std::vector<ListBoxItem> items;
    // Returns are one-based positions. Sorted adds: "b" goes at 1, "a" goes before it at 1, and
    // "c" at 3. "B" goes at 1 because upper case sorts before lower case. The unsorted "z" appends
    // at 5.
    EXPECT_EQ(AddListItem(items, "b", true), 1);
    EXPECT_EQ(AddListItem(items, "a", true), 1);
    EXPECT_EQ(AddListItem(items, "c", true), 3);
    EXPECT_EQ(AddListItem(items, "B", true), 1);  // upper case sorts first
    EXPECT_EQ(AddListItem(items, "z", false), 5);
    // Position 2 makes "x" second, -1 appends at 7. 9 lies beyond the end and 0 is not a position,
    // so both return -1 and leave the list alone.
    EXPECT_EQ(InsertListItem(items, 2, "x"), 2);
    EXPECT_EQ(InsertListItem(items, -1, "end"), 7);
    EXPECT_EQ(InsertListItem(items, 9, "far"), -1);
    EXPECT_EQ(InsertListItem(items, 0, "zero"), -1);
    EXPECT_EQ(Texts(items), "B,x,a,b,c,z,end,");
    // The search starts at the given position and is case-sensitive. From 1, "b" is found at 4;
    // from 5, nothing is found. A negative start still finds "B" at 1.
    EXPECT_EQ(FindListItem(items, 1, "b"), 4);
    EXPECT_EQ(FindListItem(items, 5, "b"), -1);
    EXPECT_EQ(FindListItem(items, -3, "B"), 1);
    // 8 and 0 are out of range and return false. 2 removes "x", and -1 then deletes every item.
    EXPECT_FALSE(DeleteListItem(items, 8));
    EXPECT_FALSE(DeleteListItem(items, 0));
    EXPECT_TRUE(DeleteListItem(items, 2));
    EXPECT_EQ(Texts(items), "B,a,b,c,z,end,");
    EXPECT_TRUE(DeleteListItem(items, -1));
    EXPECT_TRUE(items.empty());
}

TEST(ListItems, TextSetAgainKeepsTheMarksByPosition) {
    std::vector<ListBoxItem> kept(3);
    kept[0].selected = true;
    kept[1].checked = true;
    kept[2].text = "added by a script";
    // Marks follow position: the first line takes item 0's selection and the second takes item 1's
    // check. The third item lies past the new lines and is kept with its text. With sorting, the
    // lines come out as B, a, b.
    EXPECT_EQ(Texts(MergeListText(kept, "one\r\ntwo", false)), "one*,twov,added by a script,");
    EXPECT_EQ(Texts(MergeListText({}, "b\r\nB\r\na", true)), "B,a,b,");
}

TEST(HtmlText, WrappingAndTheFallbackText) {
    // Text is wrapped in html tags with CR LF breaks, unless it already holds an html tag in any
    // case.
    EXPECT_EQ(WrapHtmlDocument("<b>Hi</b>"), "<html>\r\n<b>Hi</b>\r\n</html>");
    EXPECT_EQ(WrapHtmlDocument("<HtMl><body>x</body></HtMl>"), "<HtMl><body>x</body></HtMl>");
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><head><title>T</title><style>p{}</style></head><body><p>One   two</p><p>Three</p></body></html>",
         "T\r\nOne two\r\nThree"},
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#65;&#x42;&nbsp;e", "a & b <c> \"d\" AB e"},
        {"line<br>next<br/>last", "line\r\nnext\r\nlast"},
        {"<script>alert('<p>')</script>kept<!-- <p>gone</p> -->", "kept"},
        {"<table><tr><td>a</td><td>b</td></tr></table>", "a b"},
        {"unclosed <b", "unclosed"},
        {"AT&T; R&D", "AT&T; R&D"},
    };
    // The title and paragraphs become lines and runs of spaces collapse. Named and numeric
    // entities decode, with &nbsp; as a space, and br tags break lines. Script and comments are
    // dropped, table cells are joined by spaces, and an unclosed tag is dropped. An unknown name
    // like "&T;" stays as written.
    for (const Case& c : cases) EXPECT_EQ(HtmlToPlainText(c.html), c.text) << c.html;
}

TEST(ScrollingTextFile, ContentsOrTheErrorTextThatSaysWhy) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "scroll_text_file.txt";
    // Binary mode keeps the CR LF exactly, so the contents compare byte for byte.
    std::ofstream(path, std::ios::binary) << "line 1\r\nline 2";
    EXPECT_EQ(ReadScrollingTextFile(path), "line 1\r\nline 2");
    // The second argument is a size limit: the 14-byte file exceeds 4 and yields the too-large
    // text. A missing file or an empty path yields the not-found text, with the path quoted.
    EXPECT_EQ(ReadScrollingTextFile(path, 4), "Error: The specified file: '" + path + "' is too large to read.");
    const std::string missing = dir + "no such file.txt";
    EXPECT_EQ(ReadScrollingTextFile(missing), "Error: The specified file: '" + missing + "' could not be found.");
    EXPECT_EQ(ReadScrollingTextFile(""), "Error: The specified file: '' could not be found.");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace nb

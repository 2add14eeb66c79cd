/*
 * Checks the String.* script actions through rows of script, expected result text and the last
 * error each row should leave. Results are compared as text, so a number, a boolean and an empty
 * string are written the way the fixture renders them. Most rows probe edge cases: counts beyond
 * range, missing or nil optional arguments, empty inputs and exact path length limits. One test
 * replaces or removes parts of Lua's string table to show that the actions call into it at run
 * time and report its failures as error codes. The last test checks that wrong argument counts or
 * types end the script and log a line with the script line number.
 */
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

// Adds nothing to ActionFixture. Each test runs scripts on the fixture's interpreter and reads
// globals back with Global().
class StringActions : public test::ActionFixture {};

TEST_F(StringActions, CharactersAndPiecesComeFromTheStringLibrary) {
    // Numeric arguments are truncated: Char(66.9) is Char(66) and Left(2.9) takes 2. A code
    // outside a byte, like 300, gives empty with 2901, and a Repeat count of 1e12 gives 2902. A
    // missing count for Left or Right means none. For Mid, -1 means up to the end and -2 gives
    // 3000. Counts past the end are cut to what is there: Mid('abcdef', 5, 1e12) is "ef". ToNumber
    // reads hex and turns anything unreadable, a table or nil into 0.
    const ActionCase cases[] = {
        {"String.Asc('A')", "65", 0},
        {"String.Asc('')", "0", 0},
        {"String.Char(65)", "A", 0},
        {"String.Char(66.9)", "B", 0},  // truncated, never rounded
        {"String.Char(300)", "", 2901},
        {"String.Length('Hello')", "5", 0},
        {"String.Length(1234)", "4", 0},
        {"String.Lower('AbC')", "abc", 0},
        {"String.Upper('AbC')", "ABC", 0},
        {"String.Repeat('ab', 3)", "ababab", 0},
        {"String.Repeat('ab', 0)", "", 0},
        {"String.Repeat('ab', 1e12)", "", 2902},
        {"String.Left('Hello', 2)", "He", 0},
        {"String.Left('Hello', 2.9)", "He", 0},
        {"String.Left('Hello')", "", 0},
        {"String.Left('Hello', 10)", "Hello", 0},
        {"String.Right('abc', 5)", "abc", 0},
        {"String.Right('abc', 0)", "", 0},
        {"String.Right('abc', 2)", "bc", 0},
        {"String.Right('abc')", "", 0},
        {"String.Right('abc', 1e15)", "abc", 0},
        {"String.Mid('abcdef', 2, -1)", "bcdef", 0},
        {"String.Mid('abcdef', 2, -2)", "", 3000},
        {"String.Mid('abcdef', 2, 3)", "bcd", 0},
        {"String.Mid('abcdef', 2, 0)", "", 0},
        {"String.Mid('abcdef', 5, 1e12)", "ef", 0},
        {"String.Concat('ab', 'cd')", "abcd", 0},
        {"String.Concat(1, 2)", "12", 0},
        {"String.ToNumber('12.5')", "12.5", 0},
        {"String.ToNumber('0x10')", "16", 0},
        {"String.ToNumber('abc')", "0", 0},
        {"String.ToNumber({})", "0", 0},
        {"String.ToNumber(nil)", "0", 0},
    };
    ExpectCases(cases);
}

// Positions are 1-based, and -1 means not found. Searches ignore case unless the flag is true. An
// empty needle is found at 1. Replace works left to right without overlap: 'aaa' with 'aa'
// replaced gives 'ba', and an empty search string leaves the text alone. Compare goes by character
// code, so 'a' (97) is above 'B' (66). CompareFileVersions fills missing parts with 0, ignores the
// leading 'v', compares parts as numbers (10 above 9), and still orders parts too large for 32
// bits.
TEST_F(StringActions, SearchesIgnoreCaseUnlessAskedNotTo) {
    const ActionCase cases[] = {
        {"String.Find('Hello', 'LO')", "4", 0},
        {"String.Find('Hello', 'LO', 1, true)", "-1", 0},
        {"String.Find('Hello', 'l')", "3", 0},
        {"String.Find('Hello', 'l', 4)", "4", 0},
        {"String.Find('Hello', 'l', nil)", "3", 0},
        {"String.Find('Hello', 'l', 99)", "-1", 0},
        {"String.Find('a.b%c', '%')", "4", 0},  // a plain search: no patterns
        {"String.Find('Hello', 'x')", "-1", 0},
        {"String.Find('Hello', '')", "1", 0},
        {"String.ReverseFind('Hello', 'l')", "4", 0},
        {"String.ReverseFind('Hello', 'L')", "4", 0},
        {"String.ReverseFind('Hello', 'L', true)", "-1", 0},
        {"String.ReverseFind('abcabc', 'BC')", "5", 0},
        {"String.ReverseFind('abc', 'abc')", "1", 0},
        {"String.ReverseFind('abc', 'x')", "-1", 0},
        {"String.Replace('Hello hello', 'HELLO', 'bye')", "bye bye", 0},
        {"String.Replace('Hello hello', 'HELLO', 'bye', true)", "Hello hello", 0},
        {"String.Replace('Hello hello', 'hello', 'bye', true)", "Hello bye", 0},
        {"String.Replace('One Two', 'o', '0')", "0ne Tw0", 0},
        {"String.Replace('abc', '', 'x')", "abc", 0},
        {"String.Replace('aaa', 'aa', 'b')", "ba", 0},
        {"String.Compare('a', 'b')", "-1", 0},
        {"String.Compare('b', 'a')", "1", 0},
        {"String.Compare('a', 'a')", "0", 0},
        {"String.Compare('a', 'B')", "1", 0},
        {"String.Compare('ab', 'abc')", "-1", 0},
        {"String.CompareNoCase('abc', 'ABC')", "0", 0},
        {"String.CompareNoCase('a', 'B')", "-1", 0},
        {"String.CompareNoCase('b', 'A')", "1", 0},
        {"String.CompareFileVersions('1.2', '1.2.0.0')", "0", 0},
        {"String.CompareFileVersions('v2.10', '2.9')", "1", 0},
        {"String.CompareFileVersions('1.0', '1.1')", "-1", 0},
        {"String.CompareFileVersions('1.99999999999', '1.99999999998')", "1", 0},
    };
    ExpectCases(cases);
}

// Without a character set, trimming removes spaces, tabs, CR and LF. A set such as 'xy' removes
// any run of those characters, and an all-trimmed text gives empty. GetFormattedSize returns
// message keys in place of unit names. By default it picks the unit from the size: 1536 is 1.5 KB,
// 102400 is 100 KB, 1048576 is 1.00 MB. A false third argument drops the thousands separators,
// while a non-boolean one such as 'no' keeps them.
TEST_F(StringActions, TrimmingAndSizes) {
    const ActionCase cases[] = {
        {"String.TrimLeft('  ab  ')", "ab  ", 0},
        {"String.TrimRight('  ab  ')", "  ab", 0},
        {"String.TrimLeft('\\t\\r\\n ab')", "ab", 0},
        {"String.TrimLeft(' ab', nil)", "ab", 0},
        {"String.TrimLeft('xyxab', 'xy')", "ab", 0},
        {"String.TrimRight('abyx', 'xy')", "ab", 0},
        {"String.TrimRight('xxx', 'x')", "", 0},
        {"String.GetFormattedSize(1536)", "1.5 MSG_SIZE_KILOBYTES", 0},
        {"String.GetFormattedSize(1234567890, 2)", "1,234,567,890 MSG_SIZE_BYTES", 0},
        {"String.GetFormattedSize(1234567890, 2, false)", "1234567890 MSG_SIZE_BYTES", 0},
        {"String.GetFormattedSize(1234567890, 2, 'no')", "1,234,567,890 MSG_SIZE_BYTES", 0},
        {"String.GetFormattedSize(5, 'x')", "5 MSG_SIZE_BYTES", 0},
        {"String.GetFormattedSize(1048576)", "1.00 MSG_SIZE_MEGABYTES", 0},
        {"String.GetFormattedSize(102400)", "100 MSG_SIZE_KILOBYTES", 0},
        {"String.GetFormattedSize(5 * 1073741824)", "5.00 MSG_SIZE_GIGABYTES", 0},
        {"String.GetFormattedSize(3 * 1099511627776)", "3.00 MSG_SIZE_TERABYTES", 0},
        {"String.GetFormattedSize(2048, 9)", "0.00 MSG_SIZE_TERABYTES", 0},
        {"String.GetFormattedSize(2048, -3)", "2.0 MSG_SIZE_KILOBYTES", 0},
    };
    ExpectCases(cases);
}

// Lua source: every backslash of a path is written twice.
TEST_F(StringActions, PathsAreShortenedSplitAndJoined) {
    // Parts joins SplitPath's four fields with '|' so one text compares them all. long is 250
    // characters, used for the path limit rows.
    ASSERT_EQ(Run("function Parts(t)\r\n"
                  "  return t.Drive .. '|' .. t.Folder .. '|' .. t.Filename .. '|' .. t.Extension\r\n"
                  "end\r\n"
                  "long = string.rep('x', 250)"),
              0);
    // Abbreviation keeps the start and the file name and puts "\...\" between them. Even a width
    // of 1 keeps "C:\" and the name, and a short or empty path comes back unchanged. SplitPath
    // puts a UNC server in the folder and leaves the drive empty, takes only the last dot as the
    // extension, and on a path that is too long returns all fields empty with 3001. MakePath adds
    // ':', '\' and '.' only where a part lacks them, and ignores keys it does not know.
    const ActionCase cases[] = {
        {R"(String.AbbreviateFilePath('C:\\Program Files\\Company\\App\\bin\\file.exe', 30))",
         R"(C:\Program Files\...\file.exe)", 0},
        {R"(String.AbbreviateFilePath('C:\\Program Files\\Company\\App\\bin\\file.exe', 100))",
         R"(C:\Program Files\Company\App\bin\file.exe)", 0},
        {R"(String.AbbreviateFilePath('C:\\Program Files\\Company\\App\\bin\\file.exe', 1))", R"(C:\...\file.exe)", 0},
        {"String.AbbreviateFilePath('ab', 1)", "ab", 0},
        {"String.AbbreviateFilePath('', -1)", "", 0},
        {R"(String.AbbreviateFilePath('dir\\sub\\folder\\file.txt', 5))", R"(di\...\file.txt)", 0},
        {R"(Parts(String.SplitPath('C:\\Windows\\System32\\kernel32.dll')))",
         R"(C:|\Windows\System32\|kernel32|.dll)", 0},
        {R"(Parts(String.SplitPath('\\\\server\\share\\setup.tar.gz')))", R"(|\\server\share\|setup.tar|.gz)", 0},
        {"Parts(String.SplitPath('name'))", "||name|", 0},
        {R"(Parts(String.SplitPath('C:\\' .. long .. long)))", "|||", 3001},
        {R"(String.MakePath({Drive = 'C', Folder = '\\Windows', Filename = 'notepad', Extension = 'exe'}))",
         R"(C:\Windows\notepad.exe)", 0},
        {R"(String.MakePath({Drive = 'C:', Folder = '\\Windows\\', Filename = 'notepad', Extension = '.exe',
                             x = 1, [1] = 2}))",
         R"(C:\Windows\notepad.exe)", 0},
        {"String.MakePath({Filename = 'readme'})", "readme", 0},
        {"String.MakePath({})", "", 0},
    };
    ExpectCases(cases);

    // 257 characters of parts are 259 joined with "\" and "." (fits). Mended:
    // 260 joined characters were refused; they fit, and only 261 are refused.
    // The separators count.
    ASSERT_EQ(Run("fits = String.MakePath({Folder = long, Filename = 'abcd', Extension = 'txt'})\r\n"
                  "fitsCode = Application.GetLastError()\r\n"
                  "exact = String.MakePath({Folder = long, Filename = 'abcde', Extension = 'txt'})\r\n"
                  "exactCode = Application.GetLastError()\r\n"
                  "over = String.MakePath({Folder = long, Filename = 'abcdef', Extension = 'txt'})\r\n"
                  "overCode = Application.GetLastError()\r\n"
                  "split = Parts(String.SplitPath(fits))\r\n"
                  "splitCode = Application.GetLastError()\r\n"
                  "splitOver = Parts(String.SplitPath(fits .. 'x'))\r\n"
                  "splitOverCode = Application.GetLastError()"),
              0);
    // fits is 250 + 1 + 4 + 1 + 3 = 259 characters, exact is 260, and over is 261, which gives
    // empty with 3001.
    EXPECT_EQ(Global("fits"), std::string(250, 'x') + "\\abcd.txt");
    EXPECT_EQ(Global("fitsCode"), "0");
    EXPECT_EQ(Global("exact"), std::string(250, 'x') + "\\abcde.txt");
    EXPECT_EQ(Global("exactCode"), "0");
    EXPECT_EQ(Global("over"), "");
    EXPECT_EQ(Global("overCode"), "3001");
    // SplitPath takes the 259-character path, but fits .. 'x' is 260 characters and is refused
    // with 3001. So SplitPath refuses a length MakePath still builds.
    EXPECT_EQ(Global("split"), "|" + std::string(250, 'x') + "\\|abcd|.txt");
    EXPECT_EQ(Global("splitCode"), "0");
    EXPECT_EQ(Global("splitOver"), "|||");
    EXPECT_EQ(Global("splitOverCode"), "3001");
}

TEST_F(StringActions, TheLibraryIsLookedUpWhenTheActionRuns) {
    ASSERT_EQ(Run("string.sub = function(s, i, j) return 'sub(' .. s .. ',' .. i .. ',' .. j .. ')' end\r\n"
                  "string.upper = function() error('refused') end\r\n"
                  "string.find = nil"),
              0);
    const ActionCase cases[] = {
        {"String.Left('abc', 2)", "sub(abc,1,2)", 0},
        {"String.Right('abc', 2)", "sub(abc,2,3)", 0},
        {"String.Mid('abc', 2, -1)", "sub(abc,2,-1)", 0},
        {"String.Upper('abc')", "", 2901},
        {"String.Find('abc', 'b')", "0", 2900},
        {"String.ReverseFind('abc', 'b')", "0", 2900},
        {"String.Lower('ABC')", "abc", 0},  // the last error is set afresh by every action
    };
    ExpectCases(cases);
    // With the whole string table gone, even Length answers 0 with 2900. The script itself still
    // returns 0.
    ASSERT_EQ(Run("string = nil"), 0);
    const ActionCase withoutLibrary[] = {{"String.Length('abc')", "0", 2900}};
    ExpectCases(withoutLibrary);
}

TEST_F(StringActions, WrongArgumentsEndTheScriptWithTheSystemsMessages) {
    EXPECT_EQ(Run("String.Left()"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: 1 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("\r\nString.Mid('abc', 1)"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: 3 arguments required. (-1)"));
    EXPECT_EQ(Run("String.Length({})"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 1 must be of type string. (-1)"));
    EXPECT_EQ(Run("String.Find('a', 'b', 1, 'yes')"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 4 must be of type boolean. (-1)"));
    EXPECT_EQ(Run("String.Replace('a', 'b', 'c', nil)"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 4 must be of type boolean. (-1)"));
    EXPECT_EQ(Run("String.MakePath('C:')"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 1 must be of type table. (-1)"));
}

}  // namespace
}  // namespace nb

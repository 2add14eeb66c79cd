/*
 * Runs the TextFile script actions on files in the fixture's scratch folder. The prelude names the
 * files as Lua long strings so their backslashes need no escaping. Each test writes its starting
 * content from C++, runs the actions and reads the bytes back directly to check what the actions
 * left on disk. Error 1900 marks a file that cannot be opened, 1901 one over the size limit and
 * 1902 a failed write.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "sys/handle.h"

namespace nb {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

using test::ActionCase;

// F is a scratch text file, M one that does not exist, B one of 10 MB + 1 byte.
class TextFileActions : public test::ActionFixture {
protected:
    TextFileActions() {
        prelude = "F = [[" + (folder / "a.txt") + "]]\r\nM = [[" + (folder / "none.txt") + "]]\r\nB = [[" +
                  (folder / "big.txt") + "]]\r\n";
    }
};

TEST_F(TextFileActions, FilesAreReadWhole) {
    // Three lines with an empty middle line give a three-element table whose second element is the
    // empty string.
    WriteWholeFile(folder / "a.txt", "one\r\n\r\nthree");
    const ActionCase cases[] = {
        {"TextFile.ReadToString(F)", "one\r\n\r\nthree", 0},
        {"#TextFile.ReadToTable(F)", "3", 0},
        {"TextFile.ReadToTable(F)[2]", "", 0},
        {"TextFile.ReadToTable(F)[3]", "three", 0},
        {"TextFile.ReadToString(M)", "", 1000},
        {"TextFile.ReadToTable(M)", "nil", 1000},
    };
    ExpectCases(cases);
}

TEST_F(TextFileActions, WritingReplacesOrAppends) {
    // WriteFromTable joins the elements with CRLF, and the trailing empty element adds nothing, so
    // {'a', 'b', ''} writes "a\r\nb". An appending table write adds no separator before its first
    // element, so b and c run together, and the number 4 is written as text.
    const ActionCase cases[] = {
        {"TextFile.WriteFromString(F, 'first')", "nil", 0},
        {"TextFile.WriteFromString(F, ' more', true)", "nil", 0},
        {"TextFile.ReadToString(F)", "first more", 0},
        {"TextFile.WriteFromString(F, 'new')", "nil", 0},
        {"TextFile.ReadToString(F)", "new", 0},
        {"TextFile.WriteFromTable(F, {'a', 'b', ''})", "nil", 0},
        {"TextFile.ReadToString(F)", "a\r\nb", 0},
        {"TextFile.WriteFromTable(F, {'c', 4}, true)", "nil", 0},
        {"TextFile.ReadToString(F)", "a\r\nbc\r\n4", 0},
        {"TextFile.WriteFromString(M .. '\\\\..\\\\nofolder\\\\x.txt', 'x')", "nil", 1902},
    };
    ExpectCases(cases);
}

TEST_F(TextFileActions, TheSizeLimitIsTenMegabytes) {
    // 10485760 is 10 * 1024 * 1024 bytes; a file of exactly that size is still read in full.
    std::string big(10485760, 'x');
    WriteWholeFile(folder / "big.txt", big);
    const ActionCase exact[] = {{"#TextFile.ReadToString(B)", "10485760", 0}};
    ExpectCases(exact);
    big += 'y';
    WriteWholeFile(folder / "big.txt", big);
    const ActionCase over[] = {
        {"TextFile.ReadToString(B)", "", 1901},
        {"TextFile.ReadToTable(B)", "nil", 1901},
        {"TextFile.WriteFromString(B, 'small')", "nil", 1901},
        {"TextFile.WriteFromString(B, 'small', true)", "nil", 1901},
        {"TextFile.WriteFromTable(B, {'small'})", "nil", 1901},
    };
    ExpectCases(over);
    // The refused writes, appends included, must leave all 10485761 bytes in place.
    EXPECT_EQ(ReadWholeFile(folder / "big.txt").size(), 10485761u);
}

TEST_F(TextFileActions, AFileLockedAgainstReadingIsNotTouched) {
    WriteWholeFile(folder / "a.txt", "kept");
    // Share mode 0 makes every other open of the file fail while this handle is held, so both
    // actions fail with 1900.
    unique_hfile lock(::CreateFileA((folder / "a.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    const ActionCase cases[] = {
        {"TextFile.ReadToString(F)", "", 1900},
        {"TextFile.WriteFromString(F, 'lost')", "nil", 1900},
    };
    ExpectCases(cases);
    // The lock is released first, because the direct read would also be refused while it is held.
    lock.reset();
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "kept");
}

// Mended: appending writes only the new text; the old content is never read
// back and rewritten, so bytes after a zero byte survive.
TEST_F(TextFileActions, AppendingLeavesTheOldContentAlone) {
    // The zero byte sits in the middle so the check catches a rewrite that stops at the first
    // zero.
    WriteWholeFile(folder / "a.txt", std::string("ab\0cd", 5));
    const ActionCase cases[] = {{"TextFile.WriteFromString(F, 'ef', true)", "nil", 0}};
    ExpectCases(cases);
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), std::string("ab\0cdef", 7));
}

// Mended: a replacing write goes through a temporary file beside the target,
// which is gone afterwards; a write that fails keeps the old file.
TEST_F(TextFileActions, ReplacingLeavesNoTemporaryFileBehind) {
    WriteWholeFile(folder / "a.txt", "old");
    const ActionCase cases[] = {{"TextFile.WriteFromString(F, 'new')", "nil", 0}};
    ExpectCases(cases);
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "new");
    WIN32_FIND_DATAA data;
    unique_hfind find(::FindFirstFileA((folder / "*.tmp").c_str(), &data));
    // Any *.tmp file left in the scratch folder would make the handle valid.
    EXPECT_FALSE(find);
}

TEST_F(TextFileActions, AReadOnlyTargetKeepsItsContent) {
    WriteWholeFile(folder / "a.txt", "old");
    // The read-only attribute makes replacing the file fail with 1902 while the old bytes stay.
    ASSERT_TRUE(::SetFileAttributesA((folder / "a.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    const ActionCase cases[] = {{"TextFile.WriteFromString(F, 'new')", "nil", 1902}};
    ExpectCases(cases);
    ::SetFileAttributesA((folder / "a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadWholeFile(folder / "a.txt"), "old");
}

}  // namespace
}  // namespace nb

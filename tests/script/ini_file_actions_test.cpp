/*
 * Drives the INIFile script actions through ActionFixture against a scratch INI file that is
 * written fresh for each test. Each case gives an expression, the result text it should produce
 * and the last-error code it should leave. The constructor writes two sections and sets the
 * prelude so that scripts can name the file as F and the missing file as M. Reads are checked
 * against the written contents. Edits and deletions are checked by later reads in the same array,
 * so those cases depend on running in order.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

using test::ActionCase;

// F is the scratch INI file, M a file that does not exist.
class IniFileActions : public test::ActionFixture {
protected:
    IniFileActions() {
        // Keys and sections are written in a fixed order, so GetValueNames on First lists one,two
        // and GetSectionNames lists First,Second.
        WriteWholeFile(folder / "app.ini", "[First]\r\none=1\r\ntwo=2\r\n[Second]\r\nthree=3\r\n");
        prelude = "F = [[" + (folder / "app.ini") + "]]\r\nM = [[" + (folder / "none.ini") + "]]\r\n";
    }
};

TEST_F(IniFileActions, ValuesAreReadAndListed) {
    // A missing key or a missing section reads as an empty string with no error. Asking for the
    // value names of a missing section gives nil, also with no error.
    const ActionCase cases[] = {
        {"INIFile.GetValue(F, 'First', 'two')", "2", 0},
        {"INIFile.GetValue(F, 'First', 'absent')", "", 0},
        {"INIFile.GetValue(F, 'Absent', 'one')", "", 0},
        {"table.concat(INIFile.GetSectionNames(F), ',')", "First,Second", 0},
        {"table.concat(INIFile.GetValueNames(F, 'First'), ',')", "one,two", 0},
        {"INIFile.GetValueNames(F, 'Absent')", "nil", 0},
    };
    ExpectCases(cases);
}

TEST_F(IniFileActions, ValuesAndSectionsAreChanged) {
    // Each case sees the file as the earlier ones left it. After two is deleted, only one remains
    // in First, and deleting First leaves Second as the only section.
    const ActionCase cases[] = {
        {"INIFile.SetValue(F, 'Second', 'four', 'vier')", "nil", 0},
        {"INIFile.GetValue(F, 'Second', 'four')", "vier", 0},
        {"INIFile.SetValue(F, 'First', 'one', 'eins')", "nil", 0},
        {"INIFile.GetValue(F, 'First', 'one')", "eins", 0},
        {"INIFile.DeleteValue(F, 'First', 'two')", "nil", 0},
        {"table.concat(INIFile.GetValueNames(F, 'First'), ',')", "one", 0},
        {"INIFile.DeleteSection(F, 'First')", "nil", 0},
        {"table.concat(INIFile.GetSectionNames(F), ',')", "Second", 0},
    };
    ExpectCases(cases);
    // The raw file is read to confirm that the new key reached the disk in key=value form.
    EXPECT_NE(ReadWholeFile(folder / "app.ini").find("four=vier"), std::string::npos);
}

TEST_F(IniFileActions, AMissingFileIsReported) {
    // Every action on a missing file reports code 1000, and so does SetValue with an empty file
    // name. Reads give an empty string, and the list and change actions give nil.
    const ActionCase cases[] = {
        {"INIFile.GetValue(M, 'First', 'one')", "", 1000},
        {"INIFile.GetSectionNames(M)", "nil", 1000},
        {"INIFile.GetValueNames(M, 'First')", "nil", 1000},
        {"INIFile.DeleteValue(M, 'First', 'one')", "nil", 1000},
        {"INIFile.DeleteSection(M, 'First')", "nil", 1000},
        {"INIFile.SetValue('', 'First', 'one', '1')", "nil", 1000},
    };
    ExpectCases(cases);
}

TEST_F(IniFileActions, SettingAValueCreatesTheFile) {
    // Unlike the other actions, SetValue on the missing M succeeds and creates the file, and the
    // read that follows relies on that.
    const ActionCase cases[] = {
        {"INIFile.SetValue(M, 'New', 'key', 'value')", "nil", 0},
        {"INIFile.GetValue(M, 'New', 'key')", "value", 0},
    };
    ExpectCases(cases);
}

// Mended: a relative name is made absolute before the profile functions see
// it, so it means the current folder, never the Windows folder.
TEST_F(IniFileActions, RelativeNamesMeanTheCurrentFolder) {
    // The current folder is saved before the test switches to the scratch folder, so that it can
    // be put back after the cases have run.
    char previous[MAX_PATH];
    ASSERT_NE(::GetCurrentDirectoryA(MAX_PATH, previous), 0u);
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.Path().c_str()));
    const ActionCase cases[] = {
        {"INIFile.GetValue('app.ini', 'Second', 'three')", "3", 0},
        {"INIFile.SetValue('rel.ini', 'S', 'k', 'v')", "nil", 0},
    };
    // Both relative names resolve against folder. After the current folder is restored, rel.ini is
    // looked for in folder itself.
    ExpectCases(cases);
    ::SetCurrentDirectoryA(previous);
    EXPECT_NE(ReadWholeFile(folder / "rel.ini").find("k=v"), std::string::npos);
}

}  // namespace
}  // namespace nb

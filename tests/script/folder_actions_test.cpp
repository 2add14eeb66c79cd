/*
 * Tests the script's Folder actions against a scratch folder. Each test builds folders and files
 * with the fixture's helpers, then hands ExpectCases a list of cases that run in order against
 * shared disk state; each case pairs a script expression with its expected printed result and
 * last-error code. The prelude's D and the %Scratch% session variable both name the scratch
 * folder, so cases exercise both plain paths and variable expansion. The process's current folder
 * is saved when the fixture is built and put back when it is destroyed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "sys/current_folder.h"
#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {
namespace {

using test::ActionCase;

// Scratch folders only; the process's current folder is put back afterwards
// (a current folder inside the scratch folder would keep it from being removed).
class FolderActions : public test::ActionFixture {
protected:
    // before_ is the only member, so it is filled before the body runs and holds the folder from
    // before any test changed it.
    FolderActions() : before_(CurrentFolder()) {
        // A Lua long bracket keeps the path's backslashes literal; the cases' '\\\\' in C++
        // reaches Lua as '\\', one backslash.
        prelude = "D = [[" + folder.Path() + "]]\r\n";
        session->sessionVariables.Set("%Scratch%", folder.Path());
    }
    // Restoring in the destructor still happens when an ASSERT ends a test early.
    ~FolderActions() override { SetCurrentFolder(before_); }

    std::string before_;
};

// A trailing backslash on a folder that already exists still succeeds, while a path through a file
// fails with 2200.
TEST_F(FolderActions, CreateMakesEveryLevelAndKeepsTheCurrentFolder) {
    test::WriteWholeFile(folder / "file.txt", "x");
    const ActionCase cases[] = {
        {"Folder.Create('%Scratch%\\\\a\\\\b\\\\c')", "nil", 0},
        {"Folder.DoesExist(D .. '\\\\a\\\\b\\\\c')", "true", 0},
        {"Folder.Create(D .. '\\\\a\\\\b\\\\c\\\\')", "nil", 0},
        {"Folder.Create(D .. '\\\\file.txt\\\\sub')", "nil", 2200},
    };
    ExpectCases(cases);
    EXPECT_EQ(CurrentFolder(), before_);
}

// Mended: white space around the path was kept, and a relative path was made
// under whatever the current folder was. The path is trimmed, and one that is
// neither a drive path nor a network path fails without making anything.
TEST_F(FolderActions, CreateTrimsThePathAndRefusesRelativeOnes) {
    // With the scratch folder current, a relative path wrongly accepted would land where the
    // PathExists checks below look.
    ASSERT_TRUE(SetCurrentFolder(folder.Path()));
    // Drive letter and colon of the scratch path plus a root-level name: where a drive-less rooted
    // path like '\\nb-rooted-test\\made' would resolve.
    const std::string rooted = folder.Path().substr(0, 2) + "\\nb-rooted-test";
    const ActionCase cases[] = {
        {"Folder.Create(' \\t' .. D .. '\\\\trimmed\\\\a \\t')", "nil", 0},
        {"Folder.DoesExist(D .. '\\\\trimmed\\\\a')", "true", 0},
        {"Folder.Create('relative\\\\made')", "nil", 2200},
        {"Folder.Create(' relative')", "nil", 2200},
        {"Folder.Create('\\\\nb-rooted-test\\\\made')", "nil", 2200},
    };
    ExpectCases(cases);
    EXPECT_FALSE(PathExists(folder / "relative"));
    EXPECT_FALSE(PathExists(rooted));
    ::RemoveDirectoryA((rooted + "\\made").c_str());
    ::RemoveDirectoryA(rooted.c_str());
}

// The second delete of "empty" expects 2201 because the first case already removed it. The last
// case shows DoesExist on a file answers false and sets 2202.
TEST_F(FolderActions, DeleteRemovesOnlyEmptyFolders) {
    CreateFolderPath(folder / "empty");
    CreateFolderPath(folder / "full");
    test::WriteWholeFile(folder / "full\\file.txt", "x");
    const ActionCase cases[] = {
        {"Folder.Delete('%Scratch%\\\\empty')", "nil", 0},
        {"Folder.DoesExist(D .. '\\\\empty')", "false", 0},
        {"Folder.Delete(D .. '\\\\empty')", "nil", 2201},
        {"Folder.Delete(D .. '\\\\full\\\\file.txt')", "nil", 2202},
        {"Folder.Delete(D .. '\\\\full')", "nil", 2203},
        {"Folder.DoesExist(D .. '\\\\full')", "true", 0},
        {"Folder.DoesExist(D .. '\\\\full\\\\file.txt')", "false", 2202},
    };
    ExpectCases(cases);
}

TEST_F(FolderActions, CurrentFolderIsReadAndSet) {
    CreateFolderPath(folder / "here");
    const ActionCase cases[] = {
        {"Folder.SetCurrent('%Scratch%\\\\here')", "nil", 0},
        {"string.upper(Folder.GetCurrent()) == string.upper(D .. '\\\\here')", "true", 0},
        {"Folder.SetCurrent(D .. '\\\\none')", "nil", 2204},
        {"string.upper(Folder.GetCurrent()) == string.upper(D .. '\\\\here')", "true", 0},
    };
    // The failed SetCurrent must leave the folder set by the first case in place.
    ExpectCases(cases);
}

// "one" is gone once renamed to "three", hence 2201; a target that exists gives 2205 and a name
// with '<' gives 2206.
TEST_F(FolderActions, RenameReportsEachFailure) {
    CreateFolderPath(folder / "one");
    CreateFolderPath(folder / "two");
    const ActionCase cases[] = {
        {"Folder.Rename(D .. '\\\\one', '%Scratch%\\\\three')", "nil", 0},
        {"Folder.DoesExist(D .. '\\\\three')", "true", 0},
        {"Folder.Rename(D .. '\\\\one', D .. '\\\\four')", "nil", 2201},
        {"Folder.Rename(D .. '\\\\three', D .. '\\\\two')", "nil", 2205},
        {"Folder.Rename(D .. '\\\\three', D .. '\\\\t<o')", "nil", 2206},
        {"Folder.Rename(D .. '\\\\three', D .. '\\\\Three')", "nil", 0},
    };
    ExpectCases(cases);
    // DoesExist ignores case, so the on-disk name from FindFirstFileA is what proves the case-only
    // rename took effect.
    WIN32_FIND_DATAA entry;
    unique_hfind find(::FindFirstFileA((folder / "three").c_str(), &entry));
    ASSERT_TRUE(find);
    EXPECT_STREQ(entry.cFileName, "Three");
}

}  // namespace
}  // namespace nb

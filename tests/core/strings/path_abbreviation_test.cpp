/*
 * Tests AbbreviatePath, which brings a Windows path toward a maximum length by putting "..." in
 * place of folders between the root and the file name. The root is the drive, the server of a
 * network path, or else the first two characters. The file name is always kept, and a result is
 * used only when it is strictly shorter than the path.
 */
#include "core/strings/path_abbreviation.h"

#include <gtest/gtest.h>

#include <string>

namespace nb {
namespace {

// Folders give way from the last one backwards, so the kept folders are a leading run after the
// root. At 37 the result is exactly 37 characters with Company kept. At 40, "App" still does not
// fit, and the whole 41-character path needs 41. When no folder can stay, the result is root,
// "..." and file name even if that exceeds the maximum: at 15 and at 28 it is 15 characters. For
// network paths the share counts as a folder, so at 10 it goes too.
TEST(PathAbbreviation, FoldersGiveWayFromTheLastOn) {
    struct Case {
        const char* path;
        long long maxLength;
        const char* shown;
    } cases[] = {
        {"C:\\Program Files\\Company\\App\\bin\\file.exe", 30, "C:\\Program Files\\...\\file.exe"},
        {"C:\\Program Files\\Company\\App\\bin\\file.exe", 37, "C:\\Program Files\\Company\\...\\file.exe"},
        {"C:\\Program Files\\Company\\App\\bin\\file.exe", 40, "C:\\Program Files\\Company\\...\\file.exe"},
        {"C:\\Program Files\\Company\\App\\bin\\file.exe", 41, "C:\\Program Files\\Company\\App\\bin\\file.exe"},
        {"C:\\Program Files\\Company\\App\\bin\\file.exe", 28, "C:\\...\\file.exe"},
        {"C:\\Program Files\\Company\\App\\bin\\file.exe", 15, "C:\\...\\file.exe"},
        {"\\\\server\\share\\folder\\deeper\\file.txt", 30, "\\\\server\\share\\...\\file.txt"},
        {"\\\\server\\share\\folder\\deeper\\file.txt", 10, "\\\\server\\...\\file.txt"},
        // Fits already.
        {"C:\\a\\b.txt", 100, "C:\\a\\b.txt"},
        {"", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbreviatePath(c.path, c.maxLength), c.shown) << c.path << " " << c.maxLength;
}

// Maximums of zero or below act like 1. A path with no folder between root and file name comes
// back whole. So does one whose only folder is no longer than "...", as in "C:\dir\f.exe": both
// forms are 12 characters.
TEST(PathAbbreviation, TinyMaximumsNeverCutAPathIntoAnotherOne) {
    struct Case {
        const char* path;
        long long maxLength;
        const char* shown;
    } cases[] = {
        {"ab", 1, "ab"},
        {"a", 0, "a"},
        {"C:", 1, "C:"},
        {"C:\\", 1, "C:\\"},
        {"C:\\file.exe", 1, "C:\\file.exe"},        // no folder to replace
        {"C:\\dir\\f.exe", 1, "C:\\dir\\f.exe"},    // "C:\...\f.exe" would be no shorter
        {"C:\\directory\\f.exe", 1, "C:\\...\\f.exe"},
        {"C:\\directory\\f.exe", -5, "C:\\...\\f.exe"},
        {"\\\\server", 3, "\\\\server"},
        {"\\\\server\\share", 3, "\\\\server\\share"},
        {"\\\\", 1, "\\\\"},
        {"\\", 0, "\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbreviatePath(c.path, c.maxLength), c.shown) << c.path << " " << c.maxLength;
}

// Mended: a path not rooted at "X:\" or "\\server\" came back unchanged.
// Every path that is not a network path has its first two characters as the
// root and its rest after the third.
TEST(PathAbbreviation, EveryOtherPathIsRootedAtItsFirstTwoCharacters) {
    // After a two-character root, the rest starts after the third character. For
    // "folder\sub\deeper\file.txt" at 22, the piece "der" is kept as the first folder, giving
    // "fo\der\...\file.txt" at 19 characters. Also keeping "sub" would make 23.
    struct Case {
        const char* path;
        long long maxLength;
        const char* shown;
    } cases[] = {
        {"dir\\sub\\folder\\file.txt", 5, "di\\...\\file.txt"},
        {"folder\\sub\\deeper\\file.txt", 22, "fo\\der\\...\\file.txt"},
        {"C:dir\\sub\\folder\\file.txt", 5, "C:\\...\\file.txt"},
        {"\\folder\\sub\\file.txt", 10, "\\f\\...\\file.txt"},
        {"folder\\file.txt", 5, "folder\\file.txt"},  // "fo\...\file.txt" would be no shorter
        {"ab\\file.txt", 3, "ab\\file.txt"},          // the rest holds no folder
    };
    for (const Case& c : cases) EXPECT_EQ(AbbreviatePath(c.path, c.maxLength), c.shown) << c.path << " " << c.maxLength;
}

// With 100 folders and a maximum of 40, the first three folders are kept in a result of 39
// characters; adding folder3 would make 47. A maximum above the path's length returns the path
// unchanged.
TEST(PathAbbreviation, LongPathsAreNoProblem) {
    std::string path = "C:";
    for (int i = 0; i < 100; ++i) path += "\\folder" + std::to_string(i);
    path += "\\file.txt";
    EXPECT_EQ(AbbreviatePath(path, 40), "C:\\folder0\\folder1\\folder2\\...\\file.txt");
    EXPECT_EQ(AbbreviatePath(path, 100000), path);
}

}  // namespace
}  // namespace nb

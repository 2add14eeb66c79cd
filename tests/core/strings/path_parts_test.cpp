/*
 * Tests SplitPathParts, which cuts a path into drive, folder, file name and extension, and
 * JoinPathParts, which puts the parts back together. Every split case must join back to exactly
 * its input.
 */
#include "core/strings/path_parts.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// The folder keeps both its leading and trailing separators and accepts either slash. The
// extension starts at the last dot of the final name only, so a dot in a folder name does not
// count. A name that begins with a dot, like ".profile", is all extension. Network paths have no
// drive, and their server and share go into the folder.
TEST(PathParts, PathsSplitIntoFourParts) {
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* fileName;
        const char* extension;
    } cases[] = {
        {"C:\\Windows\\System32\\kernel32.dll", "C:", "\\Windows\\System32\\", "kernel32", ".dll"},
        {"C:\\file.tar.gz", "C:", "\\", "file.tar", ".gz"},
        {"C:file.txt", "C:", "", "file", ".txt"},
        {"\\\\server\\share\\a.b", "", "\\\\server\\share\\", "a", ".b"},
        {"dir/sub/name", "", "dir/sub/", "name", ""},
        {"C:\\dir.d\\name", "C:", "\\dir.d\\", "name", ""},
        {"C:\\dir\\", "C:", "\\dir\\", "", ""},
        {".profile", "", "", "", ".profile"},
        {"C:", "C:", "", "", ""},
        {"", "", "", "", ""},
        {"x", "", "", "x", ""},
    };
    for (const Case& c : cases) {
        const PathParts parts = SplitPathParts(c.path);
        EXPECT_EQ(parts.drive, c.drive) << c.path;
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.fileName, c.fileName) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
        EXPECT_EQ(JoinPathParts(parts), c.path);
    }
}

// Joining adds a colon after a bare drive letter, a backslash after a folder lacking one, and a
// dot before an extension lacking one. Parts that already end or start with these are not doubled,
// and four empty parts give empty text.
TEST(PathParts, JoiningAddsTheMissingSeparators) {
    EXPECT_EQ(JoinPathParts({"C", "\\Windows", "notepad", "exe"}), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(JoinPathParts({"C:", "\\Windows\\", "notepad", ".exe"}), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(JoinPathParts({"", "dir/", "a", ""}), "dir/a");
    EXPECT_EQ(JoinPathParts({"", "", "", "txt"}), ".txt");
    EXPECT_EQ(JoinPathParts({"", "", "", ""}), "");
}

}  // namespace
}  // namespace nb

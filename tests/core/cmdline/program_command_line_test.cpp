/*
 * Checks that ProgramCommandLine strips any quotes around the path, wraps the path in exactly one
 * pair, and appends the arguments after one blank only when there are any.
 */
#include "core/cmdline/program_command_line.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// Arguments pass through as given, quotes included, and an empty path still yields a quoted pair.
TEST(ProgramCommandLine, PathIsAlwaysQuotedOnce) {
    const struct {
        const char* path;
        const char* arguments;
        const char* line;
    } cases[] = {
        {"C:\\Program Files\\App\\setup.exe", "", "\"C:\\Program Files\\App\\setup.exe\""},
        {"C:\\Program Files\\App\\setup.exe", "/S /D=x", "\"C:\\Program Files\\App\\setup.exe\" /S /D=x"},
        {"\"C:\\App\\a.exe\"", "", "\"C:\\App\\a.exe\""},
        {"\"\"C:\\App\\a.exe\"", "-q", "\"C:\\App\\a.exe\" -q"},
        {"a.exe", "\"quoted arg\"", "\"a.exe\" \"quoted arg\""},
        {"", "", "\"\""},
        {"\"\"", "x", "\"\" x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramCommandLine(c.path, c.arguments), c.line) << c.path;
}

}  // namespace
}  // namespace nb

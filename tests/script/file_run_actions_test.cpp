#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "program_wait.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/run_as.h"

namespace nb {
namespace {

using test::ActionCase;

// Programs started here are copies of the tests' child program in the scratch
// folder; each writes "<its path>.ran" with its arguments and ends at once.
class FileRunActions : public test::ActionFixture {
protected:
    FileRunActions() {
        prelude = "D = [[" + folder.Path() + "]]\r\n";
        session->sessionVariables.Set("%Scratch%", folder.Path());
    }

    // A copy of the child program at `relative` below the scratch folder.
    std::string PlaceChild(const std::string& relative) {
        std::string source = NB_RUN_CHILD_EXE;
        for (char& c : source)
            if (c == '/') c = '\\';
        const std::string target = folder / relative;
        CreateFolderPath(target.substr(0, target.rfind('\\')));
        EXPECT_TRUE(::CopyFileA(source.c_str(), target.c_str(), FALSE)) << target;
        return target;
    }
};

TEST_F(FileRunActions, RunWaitsForTheExitCode) {
    PlaceChild("child.exe");
    const ActionCase cases[] = {
        {"File.Run('%Scratch%\\\\child.exe', '42', '', 0, true)", "42", 0},
        {"File.Run(D .. '\\\\child.exe', '', D, 0, true)", "7", 0},
        {"File.Run(D .. '\\\\child.exe', '3 \"two words\"', '%Scratch%', 0, true)", "3", 0},
        {"File.Run(D .. '\\\\none.exe', '', '', 0, true)", "0", 1013},
        {"File.Run(D .. '\\\\child.exe', '', D .. '\\\\no folder', 0, true)", "0", 1013},
    };
    ExpectCases(cases);
    EXPECT_EQ(test::ReadWholeFile(folder / "child.exe.ran"), "3\ntwo words\n");
}

// Mended: a path with blanks and no arguments went to the system unquoted, so
// "...\Program Files\App\setup.exe" started "...\Program.exe" when that existed.
TEST_F(FileRunActions, RunQuotesAPathWithBlanks) {
    PlaceChild("Program Files\\App\\setup.exe");
    PlaceChild("Program.exe");
    const ActionCase cases[] = {
        {"File.Run(D .. '\\\\Program Files\\\\App\\\\setup.exe', '', '', 0, true)", "7", 0},
        {"File.Run('\"' .. D .. '\\\\Program Files\\\\App\\\\setup.exe\"', '9', '', 0, true)", "9", 0},
    };
    ExpectCases(cases);
    EXPECT_TRUE(FileExists(folder / "Program Files\\App\\setup.exe.ran"));
    EXPECT_FALSE(FileExists(folder / "Program.exe.ran"));
}

TEST_F(FileRunActions, RunWithoutWaitingReturnsAtOnce) {
    PlaceChild("child.exe");
    Expect("File.Run(D .. '\\\\child.exe', '5', '', 0)", "0", 0);
    // The child runs on; it ends before the scratch folder goes away.
    EXPECT_TRUE(test::WaitForProgramsIn(folder.Path()));
    EXPECT_TRUE(FileExists(folder / "child.exe.ran"));
}

TEST_F(FileRunActions, ShellFailuresBecomeCodes) {
    test::WriteWholeFile(folder / "document.nbnoassoc", "x");
    const ActionCase cases[] = {
        {"File.Open(D .. '\\\\none.txt')", "nil", 1000},
        {"File.Print(D .. '\\\\none.txt')", "nil", 1000},
        {"File.Open(D .. '\\\\document.nbnoassoc', D, 0)", "nil", 1011},
        {"File.ExploreFolder(D .. '\\\\none', 0)", "nil", 1000},
        {"File.OpenURL('nbnoscheme:abc', 0)", "nil", 1011},
    };
    ExpectCases(cases);
}

// Wine's logon-and-create call fails without naming an error; the failure
// still reaches the script as 1013 with a non-zero code and its message.
TEST_F(FileRunActions, RunAsReportsTheServiceError) {
    PlaceChild("child.exe");
    prelude += "info = {}\r\nC = D .. '\\\\child.exe'\r\n";
    const ActionCase cases[] = {
        {"File.RunAs(C, '4', nil, 0, true, 'nobody', 'secret', nil, 0, {Suspended = false}, info)", "0", 1013},
        {"File.RunAs(C, '4', nil, 0, true, 'nobody', 'secret', nil, 0, {}, info) and info.ErrorCode ~= 0", "true",
         1013},
        {"File.RunAs(C, '4', nil, 0, true, 'nobody', 'secret', nil, 0, {}, info) and info.ErrorMsg ~= ''", "true",
         1013},
        {"File.RunAs(C, nil, nil, nil, nil, nil, nil, nil, nil, nil, 'not a table')", "0", 1013},
    };
    ExpectCases(cases);
    EXPECT_EQ(Run("File.RunAs('x.exe', nil, nil, nil, nil, nil, nil, nil, nil, 'flags')"), 1);
    EXPECT_TRUE(LogHas("Line 4: Argument 10 must be of type table. (-1)")) << LogText();
}

TEST(RunAsService, NoProcessRecordIsABadPointer) {
    RunAsUser runAs;
    STARTUPINFOW startup = {};
    EXPECT_FALSE(runAs.Run("user", "", "pw", 0, "x.exe", "", 0, nullptr, "", startup, nullptr));
    EXPECT_EQ(runAs.errorCode, -1);
    EXPECT_EQ(runAs.errorText, "A bad pointer has been used.");
}

TEST_F(FileRunActions, MissingArgumentsEndTheScript) {
    EXPECT_EQ(Run("File.Run()"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: 1 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("File.Run('x.exe', '', '', 1, nil)"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: Argument 5 must be of type boolean. (-1)"));
}

}  // namespace
}  // namespace nb

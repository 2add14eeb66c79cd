// nbpack's command line: help and usage errors.
#include <gtest/gtest.h>

#include "nbpack_test_support.h"

namespace {

using namespace nbpack_test;

// Help text goes to the out stream and exits with 0.
TEST(nbpackCommandLine, HelpPrintsUsageAndSucceeds) {
    const RunResult run = RunTool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("nbpack build <project-folder> -o <name>.dat"), std::string::npos) << run.out;
}

// Exit code 2 marks a usage error. The new-command tests use 1 when the tool refuses the work
// itself.
TEST(nbpackCommandLine, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunTool({}).exitCode, 2);
    EXPECT_EQ(RunTool({"pack"}).exitCode, 2);
    EXPECT_EQ(RunTool({"build", "folder"}).exitCode, 2);  // no -o
    EXPECT_EQ(RunTool({"check"}).exitCode, 2);
}

}  // namespace

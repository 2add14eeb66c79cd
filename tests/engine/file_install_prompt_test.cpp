// File.Install's question modes through the real engine: the Yes/No box is
// shown by the program itself, so a watcher answers it from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/text/strings.h"
#include "engine_run.h"
#include "file_age.h"

namespace nb {
namespace {

const char kExists[] =
    "The application would like to install a file, however a file with the same name already exists on your "
    "system.";
// The first part of mode 5's prompt; it differs from kExists only by "NEWER".
const char kNewer[] =
    "The application would like to install a file, however a NEWER file with the same name already exists on your "
    "system.";

// The engine shows the question itself, so the watcher presses `press` from outside. The file
// result.txt and the content of lib.dat show what File.Install then did.
TEST(FileInstallPrompt, TheAnswerToTheQuestionDecides) {
    const struct {
        // Passed as File.Install's third argument.
        int mode;
        const char* press;
        const char* prompt;
        const char* result;  // File.Install's answer and the last error
        // The text lib.dat must hold afterwards: "new" when it was overwritten, "old" when it was
        // kept.
        const char* content;
    } cases[] = {
        {4, "Yes", kExists, "true 0", "new"},
        {4, "No", kExists, "false 0", "old"},
        {5, "Yes", kNewer, "true 0", "new"},  // the target is newer
        {5, "No", kNewer, "false 0", "old"},
    };
    for (const auto& c : cases) {
        const std::string label = Format("mode %d, %s", c.mode, c.press);
        test::TestFolder folder;
        ::CreateDirectoryA((folder / "new").c_str(), nullptr);
        test::WriteWholeFile(folder / "new\\lib.dat", "new");
        test::WriteWholeFile(folder / "lib.dat", "old");
        // Makes the source older than the target. Mode 5 asks about a newer target, and mode 4
        // sees the same files.
        test::SetLastWriteAge(folder / "new\\lib.dat", 7200);
        const std::string script =
            Format("ok = File.Install(_SourceFolder .. '\\\\new\\\\lib.dat', _SourceFolder .. '\\\\lib.dat', %d)\r\n"
                   "TextFile.WriteFromString(_SourceFolder .. '\\\\result.txt', tostring(ok) .. ' ' .. "
                   "Application.GetLastError(), false)",
                   c.mode);
        ASSERT_TRUE(test::WriteEngineDataFile(folder, test::ProjectRunning(script, "%SourceFolder%\\session.log")))
            << label;

        // The single answer the watcher gives to the first dialog it sees.
        const WatchResult run = test::RunEngineIn(folder, "/NOFOCUS", {c.press});
        ASSERT_FALSE(run.timedOut) << label;
        // Exactly one question per run: no error box and no second prompt.
        ASSERT_EQ(run.dialogs.size(), 1u) << label;
        EXPECT_EQ(run.dialogs[0].caption, "Notice") << label;
        EXPECT_EQ(run.dialogs[0].text,
                  std::string(c.prompt) + "\n\nDo you want to overwrite the following file?\n\n" + folder / "lib.dat")
            << label;
        EXPECT_EQ(run.dialogs[0].pressed, c.press) << label;
        EXPECT_EQ(test::ReadWholeFile(folder / "result.txt"), c.result) << label;
        EXPECT_EQ(test::ReadWholeFile(folder / "lib.dat"), c.content) << label;
    }
}

}  // namespace
}  // namespace nb

/*
 * Drives RunAndWatch against nb_msgbox_probe, a small program expected beside the test executable,
 * and checks what the watcher read, pressed and returned. ProbeShowing puts the probe's path in
 * front of the chosen arguments and quotes them into one command line, so each test picks only the
 * message, an optional second box and the press order. The expected exit codes 7 and 8 are the
 * probe's answers for OK and Cancel on its last box.
 */
#include "dialog_watcher.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "sys/handle.h"
#include "windows_command_line.h"

namespace {

// Streamed after a wrong dialog count, because it names the display setup the boxes need in order
// to appear at all.
const char* const kNoDialogHint =
    "no dialog was seen: GUI tests need an X display (e.g. Xvfb) and a wineserver started with it";

std::string ProbeBesideThisTest() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // Keeps the folder with its trailing separator; with no separator, npos + 1 wraps to 0 and
    // only the probe's bare file name remains.
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + "nb_msgbox_probe.exe";
}

WatchOptions ProbeShowing(std::vector<std::string> probeArguments) {
    probeArguments.insert(probeArguments.begin(), ProbeBesideThisTest());
    WatchOptions options;
    options.commandLine = BuildWindowsCommandLine(probeArguments);
    return options;
}

bool HasEnded(unsigned long processId) {
    nb::unique_handle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    // A process that cannot be opened counts as ended, and the zero timeout makes the wait a check
    // that never blocks.
    return !process || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace

// Quotes, spaces and backslashes travel through the command line intact, the
// box is read as shown, and OK is the default answer.
TEST(DialogWatcher, ReadsTheBoxAndPressesOkByDefault) {
    // The quote, the backslash right before a quote and the trailing backslash are where Windows
    // argument parsing treats backslashes specially.
    const std::string message = R"(Cannot write "C:\Temp\" to C:\Out dir\)";
    const WatchResult result = RunAndWatch(ProbeShowing({message}));

    ASSERT_TRUE(result.started) << result.error;
    ASSERT_EQ(result.dialogs.size(), 1u) << kNoDialogHint;
    const ShownDialog& box = result.dialogs[0];
    EXPECT_EQ(box.caption, "Probe");
    EXPECT_EQ(box.text, message);
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(box.pressed, "OK");
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 7u);
}

TEST(DialogWatcher, PressesTheButtonTheCallerNames) {
    WatchOptions options = ProbeShowing({"Abandon the update?"});
    // "Retry" names no button on the probe's OK/Cancel box, so the second entry decides; it
    // matches "Cancel" once '&' and case are ignored.
    options.pressOrder = {"Retry", "&cancel"};
    const WatchResult result = RunAndWatch(options);

    ASSERT_EQ(result.dialogs.size(), 1u) << kNoDialogHint;
    EXPECT_EQ(result.dialogs[0].pressed, "Cancel");
    EXPECT_EQ(result.exitCode, 8u);
}

TEST(DialogWatcher, RecordsEachOfTwoBoxesOnceInOrder) {
    const WatchResult result = RunAndWatch(ProbeShowing({"Step", "twice"}));

    ASSERT_EQ(result.dialogs.size(), 2u) << kNoDialogHint;
    EXPECT_EQ(result.dialogs[0].text, "Step");
    EXPECT_EQ(result.dialogs[1].text, "Step again");
    EXPECT_EQ(result.dialogs[1].pressed, "OK");
    EXPECT_EQ(result.exitCode, 7u);
}

// Nothing matches the press order, so the box stays open and the probe would
// wait forever: the watcher must give up at the deadline and kill it.
TEST(DialogWatcher, KillsAProgramThatOutlivesTheDeadline) {
    WatchOptions options = ProbeShowing({"Nobody answers this"});
    options.pressOrder = {"No such button"};
    options.timeoutMs = 1500;
    const WatchResult result = RunAndWatch(options);

    ASSERT_TRUE(result.started) << result.error;
    EXPECT_TRUE(result.timedOut);
    EXPECT_TRUE(HasEnded(result.processId));
    // No count is asserted, so a box not yet seen by the deadline also passes, but any box that
    // was seen must show no press.
    for (const ShownDialog& box : result.dialogs) EXPECT_EQ(box.pressed, "");
}

TEST(DialogWatcher, ReportsAProgramThatCannotStart) {
    WatchOptions options;
    options.commandLine = BuildWindowsCommandLine({"Z:\\no\\such\\folder\\missing.exe"});
    const WatchResult result = RunAndWatch(options);

    EXPECT_FALSE(result.started);
    EXPECT_NE(result.error.find("missing.exe"), std::string::npos) << result.error;
}

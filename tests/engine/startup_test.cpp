// Start-up pieces in-process, and the real engine program under the dialog watcher.
#include <windows.h>

#include <gtest/gtest.h>

#include "dialog_watcher.h"
#include "engine/data_file_locator.h"
#include "engine/session_temp_folder.h"
#include "sys/file_system.h"
#include "test_folder.h"

namespace nb {
namespace {

// With _0 and _1 already present, the first free counter is 2; a parent that does not exist yet is
// created and its counter starts at 0.
TEST(SessionTempFolder, TakesTheFirstCounterItCreatesItself) {
    test::TestFolder parent;
    ASSERT_TRUE(CreateFolderPath(parent / "_qb_vq2_temp_0"));
    ASSERT_TRUE(CreateFolderPath(parent / "_qb_vq2_temp_1"));
    std::string tried;
    FolderInUseLock first, second;
    EXPECT_EQ(CreateSessionTempFolder(parent.Path(), &tried, first), parent / "_qb_vq2_temp_2");
    EXPECT_EQ(CreateSessionTempFolder(parent / "new\\parent", &tried, second), parent / "new\\parent\\_qb_vq2_temp_0");
    // The returned lock is held for the folder, which is what marks it as a running session's to
    // RemoveAbandonedSessionFolders.
    EXPECT_TRUE(first.Held());
}

// A session that was killed leaves its folder; the next run removes what the
// engine put there, and never touches a folder a running session holds.
TEST(SessionTempFolder, AnotherRunRemovesOnlyFoldersNoSessionHolds) {
    test::TestFolder parent;
    std::string tried;
    FolderInUseLock running, own;
    const std::string held = CreateSessionTempFolder(parent.Path(), &tried, running);
    const std::string mine = CreateSessionTempFolder(parent.Path(), &tried, own);
    const std::string abandoned = parent / "_qb_vq2_temp_2";
    const std::string scriptFilesLeft = parent / "_qb_vq2_temp_3";
    // Each of the three folders gets what the engine itself leaves: the listed logo.bmp and a
    // _vq_DATUP_0 folder with a partial data file.
    for (const std::string& folder : {held, abandoned, scriptFilesLeft}) {
        ASSERT_TRUE(CreateFolderPath(folder + "\\_vq_DATUP_0"));
        test::WriteWholeFile(folder + "\\logo.bmp", "picture");
        test::WriteWholeFile(folder + "\\_vq_DATUP_0\\Update.nb2", "half a data file");
    }
    test::WriteWholeFile(scriptFilesLeft + "\\notes.txt", "a script's file");

    // Only folders holding nothing but engine files are removed and returned. held is skipped
    // because running holds its lock, mine is the caller's own, and scriptFilesLeft loses the
    // engine's files but stays, unlisted, because a script's file remains.
    EXPECT_EQ(RemoveAbandonedSessionFolders(parent.Path(), mine, {"logo.bmp"}), std::vector<std::string>{abandoned});
    EXPECT_FALSE(PathExists(abandoned));
    EXPECT_TRUE(FileExists(held + "\\logo.bmp"));
    EXPECT_TRUE(FileExists(held + "\\_vq_DATUP_0\\Update.nb2"));
    EXPECT_TRUE(FolderExists(mine));
    EXPECT_EQ(test::ReadWholeFile(scriptFilesLeft + "\\notes.txt"), "a script's file");
    EXPECT_FALSE(PathExists(scriptFilesLeft + "\\logo.bmp"));
    EXPECT_FALSE(PathExists(scriptFilesLeft + "\\_vq_DATUP_0"));

    // Once its session ends, the folder is like any other.
    running.Release();
    // After Release the held folder is removed and returned; scriptFilesLeft still is not, since
    // notes.txt keeps it.
    EXPECT_EQ(RemoveAbandonedSessionFolders(parent.Path(), mine, {"logo.bmp"}), std::vector<std::string>{held});
}

TEST(SessionTempFolder, TheParentSwitchNeedsMoreThanItsPrefix) {
    test::TestFolder parent;
    // Both "/T:x" and no switch give the system temp folder; a lowercase "/t:" also works, its
    // trailing backslashes are dropped and the folder is created.
    EXPECT_EQ(TempParentFolder("/T:x"), TempFolderPath());
    EXPECT_EQ(TempParentFolder(""), TempFolderPath());
    EXPECT_EQ(TempParentFolder("/t:" + parent.Path() + "\\made\\\\"), parent / "made");
    EXPECT_TRUE(FolderExists(parent / "made"));
}

TEST(DataFileLocator, SwitchPathEngineFolderThenTheSameNamedFile) {
    test::TestFolder folder;
    const std::string engine = folder / "novabridge.exe";
    test::WriteWholeFile(folder / "other.dat", "x");
    std::vector<std::string> args = {engine, "/datfile:other.dat"};
    // A relative name is resolved in the engine's folder; an absolute path is used as it stands.
    EXPECT_EQ(LocateDataFile(args, engine, folder.Path()), folder / "other.dat");
    args[1] = "/DATFILE:" + (folder / "other.dat");
    EXPECT_EQ(LocateDataFile(args, engine, folder.Path()), folder / "other.dat");
    args[1] = "/DATFILE:missing.dat";
    // A named file that is missing gives an empty result while no data file shares the engine's
    // name; once novabridge.dat exists beside novabridge.exe, that file is chosen instead.
    EXPECT_EQ(LocateDataFile(args, engine, folder.Path()), "");
    test::WriteWholeFile(folder / "novabridge.dat", "x");
    EXPECT_EQ(LocateDataFile(args, engine, folder.Path()), folder / "novabridge.dat");
}

// Runs a copy of the engine in a scratch folder and answers its boxes.
WatchResult RunEngine(const test::TestFolder& folder, const std::string& arguments) {
    const std::string engine = folder / "novabridge.exe";
    ::CopyFileA(NB_ENGINE_EXE, engine.c_str(), FALSE);
    WatchOptions options;
    options.commandLine = "\"" + engine + "\" " + arguments;
    options.workingFolder = folder.Path();
    // Thirty seconds before the watcher reports a timeout.
    options.timeoutMs = 30000;
    return RunAndWatch(options);
}

TEST(EngineStartup, WithoutADataFileTheEngineSaysSoAndEndsWith107) {
    test::TestFolder folder;
    const WatchResult result = RunEngine(folder, "/T:" + (folder / "tmp"));
    ASSERT_TRUE(result.started) << result.error;
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 107u);
    ASSERT_EQ(result.dialogs.size(), 1u);
    EXPECT_EQ(result.dialogs[0].text, "Failed to find update data file.");
    EXPECT_EQ(result.dialogs[0].buttons, std::vector<std::string>{"OK"});
    // The session folder made before the failure is gone again.
    EXPECT_FALSE(PathExists(folder / "tmp\\_qb_vq2_temp_0"));
    // The parent named by /T: is kept; only the session folder under it goes.
    EXPECT_TRUE(FolderExists(folder / "tmp"));
}

TEST(EngineStartup, AnUnreadableDataFileEndsWith109) {
    test::TestFolder folder;
    test::WriteWholeFile(folder / "novabridge.dat", "not an archive");
    // No /T: switch, so the session folder goes under the system temp folder.
    const WatchResult result = RunEngine(folder, "");
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 109u);
    ASSERT_FALSE(result.dialogs.empty());
    // The number of boxes is not fixed here, so only the last one's text is checked.
    EXPECT_EQ(result.dialogs.back().text, "Failed to load update data file.");
}

}  // namespace
}  // namespace nb

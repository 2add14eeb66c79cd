// The hand-over after an engine update: the new engine replaces the old one
// only once the old file is free, deletes its own downloaded copy the same
// way, and falls back to running on from the download when the old file
// stays in use; a restarted engine removes the unique update folder its
// data file came from.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/cmdline/switches.h"
#include "engine/engine_replace.h"
#include "engine_run.h"
#include "program_wait.h"
#include "session/update_targets.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/version_info.h"

namespace nb {
namespace {

// Holds a file open the way a running program or a scanner does (no shared
// write or delete) until `holdMs` have passed or Release is called.
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD holdMs)
        : file_(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)),
          releaser_([this, holdMs] {
              ::WaitForSingleObject(released_.get(), holdMs);
              file_.reset();
          }) {}
    ~HeldFile() {
        Release();
        releaser_.join();
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Held() const { return static_cast<bool>(file_); }
    void Release() { ::SetEvent(released_.get()); }

private:
    unique_handle released_{::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    unique_hfile file_;
    std::thread releaser_;
};

bool InUseError(unsigned long error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

TEST(EngineReplace, WaitsWhileTheTargetIsInUseAndGivesUpAtItsLimit) {
    test::TestFolder folder;
    const std::string source = folder / "new.exe", target = folder / "old.exe";
    test::WriteWholeFile(source, "new engine");
    struct Case {
        const char* what;
        DWORD holdMs;
        unsigned long limitMs;
        bool replaced;
    } cases[] = {
        {"free", 0, 5000, true},
        {"released within the limit", 1500, 20000, true},
        {"held beyond the limit", 20000, 1000, false},
    };
    for (const Case& c : cases) {
        test::WriteWholeFile(target, "old engine");
        HeldFile held(target, c.holdMs);
        ASSERT_TRUE(c.holdMs == 0 || held.Held()) << c.what;
        const unsigned long error = ReplaceEngineFile(source, target, c.limitMs);
        held.Release();
        if (c.replaced) {
            EXPECT_EQ(error, 0u) << c.what;
        } else {
            EXPECT_TRUE(InUseError(error)) << c.what << ": " << error;
        }
        EXPECT_EQ(test::ReadWholeFile(target), c.replaced ? "new engine" : "old engine") << c.what;
        EXPECT_FALSE(PathExists(target + ".nbnew")) << c.what;
    }
    // A failure that waiting cannot mend ends at once.
    EXPECT_EQ(ReplaceEngineFile(folder / "missing.exe", target, 60000), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));

    test::WriteWholeFile(folder / "copy.nb3", "hand-over copy");
    {
        HeldFile held(folder / "copy.nb3", 1500);
        EXPECT_EQ(DeleteReleasedFile(folder / "copy.nb3", 20000), 0u);
    }
    EXPECT_FALSE(PathExists(folder / "copy.nb3"));
    EXPECT_EQ(DeleteReleasedFile(folder / "copy.nb3", 60000), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}

// An engine folder as an engine update leaves it for the restart: the old
// engine, the downloaded next engine as Update.nb3 and a data file whose
// Client Script writes `_ClientRestarted` to restart.txt.
class HandOver : public ::testing::Test {
protected:
    HandOver() {
        ::CopyFileA(NB_ENGINE_EXE, (folder / "novabridge.exe").c_str(), FALSE);
        ::CopyFileA(NB_NEXT_ENGINE_EXE, (folder / "Update.nb3").c_str(), FALSE);
        ProjectData project = test::ProjectRunning(
            "local f = io.open(_SourceFolder .. '\\\\restart.txt', 'wb')\r\n"
            "f:write(tostring(_ClientRestarted))\r\n"
            "f:close()\r\n",
            "%SourceFolder%\\restart.log");
        project.clientData.logOverwrite = 0;
        test::WriteEngineDataFile(folder, project);
    }

    // Starts the downloaded engine as the self-update does and waits for it.
    WatchResult RunHandOver(unsigned timeoutMs) {
        WatchOptions options;
        options.commandLine = QuoteArgument(folder / "Update.nb3") + " \"/VQCPS:novabridge.exe\" " +
                              QuoteArgument("/DATFILE:" + (folder / "novabridge.dat")) + " /NOFOCUS " +
                              QuoteArgument("/T:" + (folder / "tmp")) + " /VQRC";
        options.workingFolder = folder.Path();
        options.timeoutMs = timeoutMs;
        return RunAndWatch(options);
    }

    // What the Client Script of the restarted session wrote, once every
    // engine started from the folder has ended; the session folder is gone
    // by then (the last thing an engine removes).
    std::string WaitForSession() {
        if (!test::WaitForProgramsIn(folder.Path())) return "(no session finished)";
        EXPECT_FALSE(PathExists(folder / "tmp\\_qb_vq2_temp_0"));
        return test::ReadWholeFile(folder / "restart.txt");
    }

    test::TestFolder folder;
};

TEST_F(HandOver, TheNewEngineWaitsForTheOldFileAndReplacesIt) {
    const std::string log = folder / "restart.log";
    WatchResult result;
    {
        // The old engine is still held when the new one starts; its own
        // download is held until after the hand-over, when the restarted
        // engine deletes it.
        HeldFile oldEngine(folder / "novabridge.exe", 3000);
        HeldFile download(folder / "Update.nb3", 60000);
        ASSERT_TRUE(oldEngine.Held() && download.Held());
        result = RunHandOver(60000);
        ::Sleep(2500);
    }
    ASSERT_TRUE(result.started) << result.error;
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.dialogs.empty());

    EXPECT_EQ(WaitForSession(), "true");
    EXPECT_EQ(FileVersionText(folder / "novabridge.exe"), FileVersionText(NB_NEXT_ENGINE_EXE));
    EXPECT_EQ(FilePrivateBuildText(folder / "novabridge.exe"), FilePrivateBuildText(NB_NEXT_ENGINE_EXE));
    EXPECT_FALSE(PathExists(folder / "Update.nb3"));
    EXPECT_FALSE(PathExists(folder / "novabridge.exe.nbnew"));
    const std::string text = test::ReadWholeFile(log);
    EXPECT_NE(text.find("Update started: " + (folder / "novabridge.exe")), std::string::npos) << text;
    EXPECT_EQ(text.find("not replaced"), std::string::npos) << text;
}

// The old file stays in use past the limit (30 s): the session runs on from
// the download, the old engine stays, and the log says why.
TEST_F(HandOver, AnOldFileHeldPastTheLimitLeavesTheOldEngineAndIsLogged) {
    WatchResult result;
    {
        HeldFile oldEngine(folder / "novabridge.exe", kEngineReplaceLimitMs + 5000);
        ASSERT_TRUE(oldEngine.Held());
        result = RunHandOver(kEngineReplaceLimitMs + 60000);
    }
    ASSERT_TRUE(result.started) << result.error;
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(WaitForSession(), "true");
    EXPECT_EQ(test::ReadWholeFile(folder / "novabridge.exe"), test::ReadWholeFile(NB_ENGINE_EXE));
    EXPECT_TRUE(FileExists(folder / "Update.nb3"));
    EXPECT_FALSE(PathExists(folder / "novabridge.exe.nbnew"));
    const std::string text = test::ReadWholeFile(folder / "restart.log");
    EXPECT_NE(text.find("Update started: " + (folder / "Update.nb3")), std::string::npos) << text;
    const std::string line = "] Error\tThe engine was not replaced: '" + (folder / "novabridge.exe") + "' (";
    EXPECT_NE(text.find(line), std::string::npos) << text;
}

// A read-only engine folder sent the data file into a unique folder under
// the system's temporary folder; the engine restarted on it removes that
// folder at the end of its session. Only a restarted run does.
TEST(UniqueUpdateFolder, TheRestartedEngineRemovesItAfterItsSession) {
    struct Case {
        const char* what;
        const char* restartSwitch;
        bool removed;
    } cases[] = {
        {"restarted", " /VQRC", true},
        {"an ordinary run", "", false},
    };
    for (const Case& c : cases) {
        test::TestFolder folder;
        ASSERT_TRUE(test::WriteEngineDataFile(folder, test::ProjectRunning("", "")));
        const std::string unique = CreateUniqueUpdateFolder(TempFolderPath());
        ASSERT_FALSE(unique.empty());
        const std::string data = unique + "\\novabridge.dat";
        ASSERT_TRUE(::MoveFileA((folder / "novabridge.dat").c_str(), data.c_str()));

        const WatchResult result = test::RunEngineIn(
            folder, QuoteArgument("/DATFILE:" + data) + " /NOFOCUS " + QuoteArgument("/T:" + (folder / "tmp")) +
                        c.restartSwitch);
        ASSERT_FALSE(result.timedOut) << c.what;
        EXPECT_EQ(result.exitCode, 0u) << c.what;
        EXPECT_EQ(!PathExists(unique), c.removed) << c.what;
        DeleteFolderTree(unique);
    }
}

}  // namespace
}  // namespace nb

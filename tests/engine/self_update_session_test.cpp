// The self-update as a publisher ships it: the real engine program fetches
// its server file from the loopback HTTP server, finds a newer engine and/or
// data file there, downloads them, restarts, ends with the restart code, and
// the restarted engine runs on the new files with `_ClientRestarted` true.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/datafile/crc_inventory.h"
#include "program_wait.h"
#include "self_update_fixture.h"
#include "sys/file_system.h"
#include "sys/version_info.h"

namespace nb {
namespace {

// What the restarted engine wrote, once it has ended (the engine that ran
// first started it before it ended) and removed its session folder.
std::string WaitForRestartedRun(const test::TestFolder& folder) {
    if (!test::WaitForProgramsIn(folder.Path())) return "(the restarted engine did not finish)";
    EXPECT_FALSE(PathExists(folder / "tmp\\_qb_vq2_temp_0"));
    return test::ReadWholeFile(folder / "run_true.txt");
}

struct PublishedCase {
    const char* name;
    bool engine, data;
    unsigned long exitCode;
    const char* restartedRun;  // what the restarted Client Script wrote
};

class SelfUpdateSession : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(SelfUpdateSession, TheRealEngineUpdatesItselfOverHttpAndRestarts) {
    NB_REQUIRE_SERVERS();
    const PublishedCase& c = GetParam();
    const test::TestServers& servers = test::Servers();
    const std::string served = std::string("self-update-") + c.name;
    ::CreateDirectoryA(servers.RootPath(served).c_str(), nullptr);
    const std::string address = "http://127.0.0.1/" + served;

    test::TestFolder folder;
    ASSERT_TRUE(test::WriteEngineDataFile(folder, test::SelfUpdateProject("old", address)));
    // The data file the server publishes: its own Client Script says "new".
    test::TestFolder published;
    ASSERT_TRUE(test::WriteEngineDataFile(published, test::SelfUpdateProject("new", address)));

    ServerFileData release;
    // The running engine's own version and build: no engine update unless published.
    release.currentExeVersion = FileVersionText(NB_ENGINE_EXE);
    release.buildSignature = FilePrivateBuildText(NB_ENGINE_EXE);
    if (c.engine) {
        release.currentExeVersion = FileVersionText(NB_NEXT_ENGINE_EXE);
        release.buildSignature = FilePrivateBuildText(NB_NEXT_ENGINE_EXE);
        servers.WriteRootFile(served + "/Update.nb3", test::ReadWholeFile(NB_NEXT_ENGINE_EXE));
    }
    if (c.data) {
        ASSERT_TRUE(BuildCrcInventory(published / "novabridge.dat", release.datFileInventory));
        servers.WriteRootFile(served + "/Update.nb2", test::ReadWholeFile(published / "novabridge.dat"));
    }
    servers.WriteRootFile(served + "/Update.nb1", test::EncodedServerFile(release));

    const WatchResult first = test::RunEngineIn(folder, "/NOFOCUS \"/T:" + (folder / "tmp") + "\"");
    ASSERT_TRUE(first.started) << first.error;
    ASSERT_FALSE(first.timedOut);
    EXPECT_EQ(first.exitCode, c.exitCode);
    EXPECT_TRUE(first.dialogs.empty());

    EXPECT_EQ(WaitForRestartedRun(folder), c.restartedRun);
    const std::string engine = folder / "novabridge.exe";
    const std::string expectedEngine = c.engine ? NB_NEXT_ENGINE_EXE : NB_ENGINE_EXE;
    EXPECT_EQ(FileVersionText(engine), FileVersionText(expectedEngine));
    EXPECT_EQ(FilePrivateBuildText(engine), FilePrivateBuildText(expectedEngine));
    EXPECT_FALSE(PathExists(folder / "Update.nb3"));  // the hand-over copy is gone
    EntryCrcInventory installedData;
    ASSERT_TRUE(BuildCrcInventory(folder / "novabridge.dat", installedData));
    if (c.data) {
        EXPECT_TRUE(CrcInventoriesMatch(installedData, release.datFileInventory));
    }

    const std::string log = test::ReadWholeFile(folder / "update.log");
    EXPECT_NE(log.find("Exit update process (Return code: " + std::to_string(c.exitCode) + ")"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Exit update process (Return code: 0)"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Published, SelfUpdateSession,
                         ::testing::Values(PublishedCase{"engine", true, false, 10, "old true"},
                                           PublishedCase{"data", false, true, 11, "new true"},
                                           PublishedCase{"both", true, true, 12, "new true"}),
                         [](const ::testing::TestParamInfo<PublishedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nb

// Action plug-ins carried by a real data file, loaded by the real engine at
// the start of its session.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/datafile/data_file_writer.h"
#include "core/project/project_file.h"
#include "dialog_watcher.h"
#include "engine_run.h"
#include "test_folder.h"

namespace nb {
namespace {

// The library the refusing plug-in needs, built in a folder of its own.
std::string Neighbour() {
    const std::string sibling = NB_CALL_TARGET_DLL;
    return sibling.substr(0, sibling.find_last_of("\\/") + 1) + "neighbour/plugin_neighbour.dll";
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    const std::string text = test::ReadWholeFile(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// novabridge.dat with the project and the given files as resources.
void WriteDataFileWith(const test::TestFolder& folder, const ProjectData& project,
                       const std::vector<std::pair<std::string, std::string>>& files) {
    DataFileWriter writer;
    ASSERT_TRUE(writer.Add("_VQProj.dat", WriteProjectFile(project), EEntryCompression::kDeflated));
    ASSERT_TRUE(writer.Add("_VQProjDT.dat", WriteProjectDTFile(0), EEntryCompression::kStored));
    for (const auto& file : files) ASSERT_TRUE(writer.Add(file.first, FileBytes(file.second), EEntryCompression::kDeflated));
    ASSERT_TRUE(writer.FinishToFile(folder / "novabridge.dat"));
}

TEST(PluginSession, TheSamplePluginsNamespaceServesTheClientScript) {
    test::TestFolder folder;
    ProjectData project = test::ProjectRunning(
        "if Sample.Greet('you') == 'Hello, you!' then Application.Exit(Sample.Add(40, 2)) end\r\n"
        "Application.Exit(1)\r\n",
        "%SourceFolder%\\session.log");
    // Stored paths are the designer's; only the file name counts.
    project.clientData.pluginPaths = {"C:\\Design\\Plugins\\sample_plugin.dll"};
    WriteDataFileWith(folder, project, {{"sample_plugin.dll", NB_SAMPLE_PLUGIN_DLL}});

    const WatchResult result = test::RunEngineIn(folder, "/NOFOCUS");
    ASSERT_FALSE(result.timedOut);
    EXPECT_TRUE(result.dialogs.empty()) << result.dialogs[0].text;
    EXPECT_EQ(result.exitCode, 42u);
    const std::string log = test::ReadWholeFile(folder / "session.log");
    EXPECT_NE(log.find("Success\tLoad plugin: "), std::string::npos) << log;
}

// The refusing plug-in raises an error while it registers: the session ends
// with 104 after saying so, and no script runs.
TEST(PluginSession, ARegistrationErrorEndsTheSessionWith104) {
    test::TestFolder folder;
    ProjectData project = test::ProjectRunning("Application.Exit(9)\r\n", "%SourceFolder%\\session.log");
    project.clientData.pluginPaths = {"refusing_plugin.dll"};
    WriteDataFileWith(folder, project,
                      {{"refusing_plugin.dll", NB_REFUSING_PLUGIN_DLL}, {"plugin_neighbour.dll", Neighbour()}});

    const WatchResult result = test::RunEngineIn(folder, "/NOFOCUS");
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 104u);
    ASSERT_EQ(result.dialogs.size(), 1u);
    EXPECT_NE(result.dialogs[0].text.find("refusing_plugin.dll (#5)"), std::string::npos) << result.dialogs[0].text;
    const std::string log = test::ReadWholeFile(folder / "session.log");
    EXPECT_NE(log.find("refused by design"), std::string::npos) << log;
    EXPECT_NE(log.find("Exit update process (Return code: 104)"), std::string::npos) << log;
}

}  // namespace
}  // namespace nb

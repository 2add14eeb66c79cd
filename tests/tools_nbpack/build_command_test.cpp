// nbpack build: the demo project becomes a data file the engine can read.
#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "nbpack_test_support.h"
#include "project_registry.h"

namespace {

using namespace nbpack_test;

TEST(nbpackBuild, DemoProjectBecomesReadableDataFile) {
    CTempFolder temp;
    const std::string dataFile = temp / "demo.dat";
    const CRunResult run = RunTool({"build", DemoProjectFolder().string(), "-o", dataFile});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    nb::CDataFileReader reader;
    ASSERT_TRUE(reader.OpenFile(dataFile));
    std::vector<std::string> names;
    for (const nb::CDataFileEntry& entry : reader.List()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{nb::kProjectEntryName, nb::kProjectDataEntryName, "readme.txt"}));
    EXPECT_EQ(reader.Find(nb::kProjectEntryName)->method, 8);  // deflated

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(reader.ExtractToMemory(nb::kProjectEntryName, bytes));
    const nb::CProjectFileReadResult read = nb::ReadProjectFile(bytes, nbpack::ProjectClassRegistry());
    ASSERT_TRUE(read) << read.message;
    const nb::CClientData& client = read.project.clientData;
    ASSERT_EQ(client.namedScripts.size(), 2u);
    EXPECT_EQ(client.namedScripts[0].Name, "Globals");
    EXPECT_EQ(client.namedScripts[1].Name, "Client Script");
    // The script files use LF; the project stores CR LF.
    EXPECT_NE(client.namedScripts[1].Script.find("Novabridge.RunScript(\"Server Script\")\r\n"), std::string::npos);
    EXPECT_EQ(client.logFile, "%SourceFolder%\\Demo Update Log.txt");
    ASSERT_EQ(client.updateServers.size(), 1u);
    EXPECT_EQ(client.updateServers[0].address, "http://127.0.0.1");
    ASSERT_EQ(read.project.sessionVariables.size(), 1u);
    EXPECT_EQ(read.project.sessionVariables[0].value, "Demo App");
    ASSERT_EQ(read.project.languages.size(), 1u);
    EXPECT_EQ(read.project.languages[0].TextOrKey("MSG_ERROR"), "Error");
}

TEST(nbpackBuild, RefusesSubfoldersInResources) {
    CTempFolder temp;
    CopyDemoProject(temp.Path() / "project");
    WriteText(temp.Path() / "project" / "resources" / "nested" / "file.txt", "x");
    const CRunResult run = RunTool({"build", temp / "project", "-o", temp / "out.dat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("nested: subfolders are not allowed"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "out.dat"));
}

}  // namespace

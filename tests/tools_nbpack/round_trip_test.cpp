// build, dump, build again: the same project records and resources.
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "nbpack_test_support.h"
#include "core/screens/screen_factory.h"
#include "project_registry.h"
#include "project_xml_writer.h"

namespace {

using namespace nbpack_test;

struct CDataFileContent {
    nb::CProjectData project;
    std::map<std::string, std::vector<std::uint8_t>> resources;
};

CDataFileContent ReadDataFile(const std::string& path) {
    CDataFileContent content;
    nb::CDataFileReader reader;
    EXPECT_TRUE(reader.OpenFile(path)) << path;
    std::vector<std::uint8_t> projectBytes;
    std::vector<std::uint8_t> dtBytes;
    EXPECT_TRUE(reader.ExtractToMemory(nb::kProjectEntryName, projectBytes));
    EXPECT_TRUE(reader.ExtractToMemory(nb::kProjectDataEntryName, dtBytes));
    const nb::CProjectFileReadResult read = nb::ReadProjectFile(projectBytes, nbpack::ProjectClassRegistry());
    EXPECT_TRUE(read) << read.message;
    content.project = read.project;
    content.project.dtValue = nb::ReadProjectDTFile(dtBytes).value;
    for (const std::string& name : nb::ResourceEntryNames(reader.List())) {
        if (name == nb::kProjectDataEntryName) continue;
        EXPECT_TRUE(reader.ExtractToMemory(name, content.resources[name])) << name;
    }
    return content;
}

TEST(nbpackRoundTrip, BuildDumpBuildKeepsProjectAndResources) {
    CTempFolder temp;
    // Extra records the demo does not have: an include script, a font, an
    // image with its file, a plug-in, a DT value.
    CopyDemoProject(temp.Path() / "project");
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project" / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto replace = [&xml](const std::string& from, const std::string& to) {
        const std::size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    };
    replace("<Images />", "<Images><Image name=\"Top\" file=\"C:\\Design\\top.bmp\" kind=\"top-banner\" /></Images>");
    replace("<Fonts />", "<Fonts><Font name=\"Demo Sans\" file=\"fonts/demo.ttf\" flag=\"1\" charset=\"2\" /></Fonts>");
    replace("<IncludeScripts />",
            "<IncludeScripts><IncludeScript path=\"C:\\Design\\consts.lua\" file=\"consts.lua\" flag=\"3\" /></IncludeScripts>");
    replace("<Plugins />", "<Plugins><Plugin path=\"C:\\Plugins\\extra.dll\" /></Plugins>");
    replace("<DTValue>0</DTValue>", "<DTValue>42</DTValue>");
    WriteText(temp.Path() / "project" / "project.xml", xml);
    WriteText(temp.Path() / "project" / "fonts" / "demo.ttf", std::string("\0\1\2font", 7));
    WriteText(temp.Path() / "project" / "consts.lua", "VERSION = 1\r\nNAME = \"x\"\r\n");
    WriteText(temp.Path() / "project" / "resources" / "top.bmp", "BM");
    WriteText(temp.Path() / "project" / "resources" / "extra.dll", "MZ");

    const std::string first = temp / "first.dat";
    const std::string second = temp / "second.dat";
    CRunResult run = RunTool({"build", temp / "project", "-o", first});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunTool({"dump", first, "-o", temp / "dumped"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "dumped" / "scripts" / "Client Script.lua"));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "dumped" / "scripts" / "include" / "consts.lua"));
    run = RunTool({"build", temp / "dumped", "-o", second});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const CDataFileContent a = ReadDataFile(first);
    const CDataFileContent b = ReadDataFile(second);
    EXPECT_EQ(a.project.dtValue, 42);
    EXPECT_EQ(a.project.fonts.size(), 1u);
    EXPECT_EQ(a.project.includeScripts.size(), 1u);
    EXPECT_TRUE(a.project == b.project);
    EXPECT_EQ(a.resources, b.resources);
    EXPECT_EQ(a.resources.size(), 3u);
}

// Screens travel through project.xml in their XML form; every screen type
// must come back as the same record.
TEST(nbpackRoundTrip, ScreenListsOfEveryScreenTypeSurvive) {
    nb::CProjectData project;
    nb::CScreenListData list;
    list.name = "Main";
    for (const std::int32_t type : {nb::kScreenStaticText, nb::kScreenScrollingText, nb::kScreenInstallFolder,
                                    nb::kScreenSelectShortcutFolder, nb::kScreenEditFields, nb::kScreenLicenseAgreement,
                                    nb::kScreenProgressBars, nb::kScreenRadioButtons, nb::kScreenComboBoxes,
                                    nb::kScreenCheckBoxes, nb::kScreenScrollingTextProgress, nb::kScreenListBox,
                                    nb::kScreenButtons, nb::kScreenCustom}) {
        std::shared_ptr<nb::CWIZScreenBase> screen = nb::CreateScreenOfType(type);
        ASSERT_TRUE(screen) << type;
        screen->name = "Screen " + std::to_string(type);
        list.screens.push_back(screen);
    }
    project.clientData.screenLists.push_back(list);

    CTempFolder temp;
    for (const nbpack::CFolderFile& file : nbpack::WriteProjectFolder(project)) {
        WriteText(temp.Path() / "project" / file.relativePath, std::string(file.bytes.begin(), file.bytes.end()));
    }
    const CRunResult run = RunTool({"build", temp / "project", "-o", temp / "screens.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const CDataFileContent built = ReadDataFile(temp / "screens.dat");
    ASSERT_EQ(built.project.clientData.screenLists.size(), 1u);
    EXPECT_EQ(built.project.clientData.screenLists[0].screens.size(), list.screens.size());
    EXPECT_TRUE(built.project.clientData.screenLists[0] == list);
    EXPECT_TRUE(built.project == project);
}

}  // namespace

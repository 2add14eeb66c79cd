// build, dump, build again: the same project records and resources.
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "project_xml_reader.h"
#include "nbpack_test_support.h"
#include "core/screens/screen_factory.h"
#include "project_registry.h"
#include "project_xml_writer.h"

namespace {

using namespace nbpack_test;

// Holds the parsed project and the raw bytes of each resource entry, keyed by entry name, so two
// data files can be compared in full.
struct DataFileContent {
    nb::ProjectData project;
    std::map<std::string, std::vector<std::uint8_t>> resources;
};

// Extracts the project entry and the DT entry separately. The DT value comes from its own entry
// and is set on the project here, before any comparison. Failures are EXPECTs, so a broken file
// still yields a partly filled result.
DataFileContent ReadDataFile(const std::string& path) {
    DataFileContent content;
    nb::DataFileReader reader;
    EXPECT_TRUE(reader.OpenFile(path)) << path;
    std::vector<std::uint8_t> projectBytes;
    std::vector<std::uint8_t> dtBytes;
    EXPECT_TRUE(reader.ExtractToMemory(nb::kProjectEntryName, projectBytes));
    EXPECT_TRUE(reader.ExtractToMemory(nb::kProjectDataEntryName, dtBytes));
    const nb::ProjectFileReadResult read = nb::ReadProjectFile(projectBytes, nbpack::ProjectClassRegistry());
    EXPECT_TRUE(read) << read.message;
    content.project = read.project;
    content.project.dtValue = nb::ReadProjectDTFile(dtBytes).value;
    for (const std::string& name : nb::ResourceEntryNames(reader.List())) {
        // The DT entry was already read above, so it is skipped among the resources.
        if (name == nb::kProjectDataEntryName) continue;
        EXPECT_TRUE(reader.ExtractToMemory(name, content.resources[name])) << name;
    }
    return content;
}

// Builds the demo with extra records, dumps the data file to a folder, then builds that folder
// again. Both data files must hold equal projects and byte-identical resources.
TEST(nbpackRoundTrip, BuildDumpBuildKeepsProjectAndResources) {
    TempFolder temp;
    // Extra records the demo does not have: a third include script, a font, an
    // image with its file, a plug-in, a DT value.
    CopyDemoProject(temp.Path() / "project");
    std::string xml;
    {
        std::ifstream in(temp.Path() / "project" / "project.xml", std::ios::binary);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An ASSERT inside this lambda marks the test failed and returns from the lambda only. Each
    // placeholder text must be in the demo's project.xml exactly as written.
    auto replace = [&xml](const std::string& from, const std::string& to) {
        const std::size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
    };
    // The stored paths are absolute design-time paths. The files written below sit in the project
    // folder under the same file names.
    replace("<Images />", "<Images><Image name=\"Top\" file=\"C:\\Design\\top.bmp\" kind=\"top-banner\" /></Images>");
    replace("<Fonts />", "<Fonts><Font name=\"Demo Sans\" file=\"fonts/demo.ttf\" flag=\"1\" charset=\"2\" /></Fonts>");
    replace("<IncludeScripts>\n",
            "<IncludeScripts>\n<IncludeScript path=\"C:\\Design\\consts.lua\" file=\"consts.lua\" flag=\"3\" />\n");
    replace("<Plugins />", "<Plugins><Plugin path=\"C:\\Plugins\\extra.dll\" /></Plugins>");
    replace("<DTValue>0</DTValue>", "<DTValue>42</DTValue>");
    WriteText(temp.Path() / "project" / "project.xml", xml);
    // The length 7 keeps the leading NUL, which a plain string literal would cut off.
    WriteText(temp.Path() / "project" / "fonts" / "demo.ttf", std::string("\0\1\2font", 7));
    WriteText(temp.Path() / "project" / "consts.lua", "VERSION = 1\r\nNAME = \"x\"\r\n");
    WriteText(temp.Path() / "project" / "resources" / "top.bmp", "BM");
    WriteText(temp.Path() / "project" / "resources" / "extra.dll", "MZ");

    const std::string first = temp / "first.dat";
    const std::string second = temp / "second.dat";
    RunResult run = RunTool({"build", temp / "project", "-o", first});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunTool({"dump", first, "-o", temp / "dumped"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Dump writes the client script and each include script as separate .lua files.
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "dumped" / "scripts" / "Client Script.lua"));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "dumped" / "scripts" / "include" / "consts.lua"));
    run = RunTool({"build", temp / "dumped", "-o", second});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const DataFileContent a = ReadDataFile(first);
    const DataFileContent b = ReadDataFile(second);
    EXPECT_EQ(a.project.dtValue, 42);
    EXPECT_EQ(a.project.fonts.size(), 1u);
    // The count is three: the two the demo has plus the one added above.
    EXPECT_EQ(a.project.includeScripts.size(), 3u);  // and the demo's two
    EXPECT_TRUE(a.project == b.project);
    EXPECT_EQ(a.resources, b.resources);
    // Three resource entries, not counting the DT entry that ReadDataFile skips.
    EXPECT_EQ(a.resources.size(), 3u);
}

// Screens travel through project.xml in their XML form; every screen type
// must come back as the same record.
TEST(nbpackRoundTrip, ScreenListsOfEveryScreenTypeSurvive) {
    // Builds the project in memory with one list holding a default screen of each of the 14 types,
    // each named by its type number. It writes that as a project folder, builds it, and compares.
    nb::ProjectData project;
    nb::CScreenListData list;
    list.name = "Main";
    for (const std::int32_t type : {nb::kScreenStaticText, nb::kScreenScrollingText, nb::kScreenInstallFolder,
                                    nb::kScreenSelectShortcutFolder, nb::kScreenEditFields, nb::kScreenLicenseAgreement,
                                    nb::kScreenProgressBars, nb::kScreenRadioButtons, nb::kScreenComboBoxes,
                                    nb::kScreenCheckBoxes, nb::kScreenScrollingTextProgress, nb::kScreenListBox,
                                    nb::kScreenButtons, nb::kScreenCustom}) {
        // CreateScreenOfType yields null for a type it does not know, so each type is asserted.
        std::shared_ptr<nb::CWIZScreenBase> screen = nb::CreateScreenOfType(type);
        ASSERT_TRUE(screen) << type;
        screen->name = "Screen " + std::to_string(type);
        list.screens.push_back(screen);
    }
    project.clientData.screenLists.push_back(list);

    TempFolder temp;
    // WriteProjectFolder returns each file as a relative path and bytes. They go under project/
    // because the build reads that folder.
    for (const nbpack::FolderFile& file : nbpack::WriteProjectFolder(project)) {
        WriteText(temp.Path() / "project" / file.relativePath, std::string(file.bytes.begin(), file.bytes.end()));
    }
    const RunResult run = RunTool({"build", temp / "project", "-o", temp / "screens.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const DataFileContent built = ReadDataFile(temp / "screens.dat");
    ASSERT_EQ(built.project.clientData.screenLists.size(), 1u);
    EXPECT_EQ(built.project.clientData.screenLists[0].screens.size(), list.screens.size());
    // The list is compared on its own and then as part of the whole project, so a mismatch points
    // at the screens first.
    EXPECT_TRUE(built.project.clientData.screenLists[0] == list);
    EXPECT_TRUE(built.project == project);
}

// Every record of a project travels through project.xml by its field list;
// each row sets every field of one kind of record away from its default, so a
// field that project.xml loses or mistakes comes back different.
TEST(nbpackRoundTrip, EveryFieldOfEveryRecordSurvivesProjectXml) {
    using RecordFill = void (*)(nb::ProjectData&);
    const std::pair<const char*, RecordFill> rows[] = {
        {"named scripts", [](nb::ProjectData& p) {
             // The first script has an empty first field, which must come back empty and not be
             // dropped.
             p.clientData.namedScripts = {{"", "Globals", "x = 1\r\n"}, {"a, b", "Client Script", "Run(a, b)"}};
         }},
        {"screen list", [](nb::ProjectData& p) {
             nb::CScreenListData list;
             list.name = "Second";
             list.expanded = 1;
             std::shared_ptr<nb::CWIZScreenBase> screen = nb::CreateScreenOfType(nb::kScreenStaticText);
             screen->name = "Welcome";
             list.screens.push_back(screen);
             p.clientData.screenLists.push_back(list);
         }},
        {"update server", [](nb::ProjectData& p) {
             nb::CServerFileLocation server;
             server.type = nb::kServerFtp;
             server.address = "ftp://127.0.0.1/updates";
             server.userName = "user";
             server.password = "secret";
             server.serverName = "Mirror";
             server.timeout = 5;
             server.port = 2121;
             server.useAuthentication = 1;
             server.passiveFtp = 0;
             nb::CServerFileLocation numbered = server;
             numbered.type = 9;  // no word: written as its number
             p.clientData.updateServers = {server, numbered};
         }},
        {"update interval", [](nb::ProjectData& p) {
             // Aggregate order follows the record's fields. Every value differs from its default,
             // so a swapped or lost field changes the result.
             p.clientData.updateInterval = {1, nb::kRootLocalMachine, "Software\\Demo", 1, 2, 3};
         }},
        {"window", [](nb::ProjectData& p) {
             p.clientData.windowSettings = {"Demo", nb::kTrayModeIconInTray, 1, "C:\\Icons\\demo.ico"};
         }},
        {"plug-ins, log, server file", [](nb::ProjectData& p) {
             p.clientData.pluginPaths = {"C:\\Plugins\\a.dll", "b.dll"};
             p.clientData.logEnabled = 0;
             p.clientData.logFile = "C:\\log.txt";
             p.clientData.logOverwrite = 1;
             p.clientData.scriptErrorLogMode = nb::kScriptErrorsWithText;
             p.clientData.serverFileKey = "key";
             p.clientData.serverFileName = "Server";
         }},
        {"font", [](nb::ProjectData& p) {
             nb::CQBTTFInfo font;
             font.reserved = 7;
             font.flag = 1;
             font.charSet = 2;
             font.fontName = "Demo Sans";
             // The font bytes include 0 and 0xFF, so text handling that drops or alters bytes
             // shows here.
             font.fontData = {0, 1, 2, 0xFF};
             p.fonts = {font};
         }},
        {"images", [](nb::ProjectData& p) {
             p.images = {{}, {}};
             p.images[0].name = "Top";
             p.images[0].storedPath = "C:\\Design\\top.bmp";
             p.images[0].kind = nb::kImageTopBanner;
             p.images[1].name = "Odd";
             p.images[1].storedPath = "odd.bmp";
             // A kind other than the named one, to check that an unnamed number survives.
             p.images[1].kind = 9;
         }},
        {"language", [](nb::ProjectData& p) {
             nb::CWIZLanguageFile table;
             table.language = {"Deutsch", "de.xml", 1, 1, 1, 7, {1, 2}};
             table.messages = {{"MSG_ERROR", "Fehler"}, {"MSG_OK", "OK"}};
             p.languages = {table};
         }},
        {"session variable", [](nb::ProjectData& p) {
             // One value is empty, and it must stay empty, not go missing.
             p.sessionVariables = {{"%Built%", "yes", nb::kBuiltInVariable}, {"%Own%", "", 3}};
         }},
        {"include script", [](nb::ProjectData& p) {
             p.includeScripts = {{3, "C:\\Design\\consts.lua", "VERSION = 1\r\n"}};
         }},
        {"DT value", [](nb::ProjectData& p) { p.dtValue = 42; }},
    };

    // All rows applied to one project catch records that interfere with each other. Each row alone
    // catches a field lost in isolation.
    nb::ProjectData all;
    for (const auto& [what, fill] : rows) fill(all);
    std::vector<std::pair<std::string, nb::ProjectData>> cases;
    for (const auto& [what, fill] : rows) {
        nb::ProjectData one;
        fill(one);
        cases.emplace_back(what, one);
    }
    cases.emplace_back("every record at once", all);

    for (const auto& [what, project] : cases) {
        SCOPED_TRACE(what);
        // A row that left the project at its defaults would pass trivially, so this is guarded.
        ASSERT_FALSE(project == nb::ProjectData()) << "the row changes nothing";
        TempFolder temp;
        // The files are written at the folder root, and ReadProjectFolder reads them there
        // in-process, without running the tool.
        for (const nbpack::FolderFile& file : nbpack::WriteProjectFolder(project)) {
            WriteText(temp.Path() / file.relativePath, std::string(file.bytes.begin(), file.bytes.end()));
        }
        const nbpack::ProjectFolderRead read = nbpack::ReadProjectFolder(temp.Path().string());
        ASSERT_TRUE(read.Ok()) << read.errors.front();
        EXPECT_TRUE(read.project == project);
        // The bytes that WriteProjectFile makes from each project are compared as well as the
        // records.
        EXPECT_EQ(nb::WriteProjectFile(read.project), nb::WriteProjectFile(project));
        // dtValue is checked by itself as well, since the data file carries it in its own entry.
        EXPECT_EQ(read.project.dtValue, project.dtValue);
    }
}

}  // namespace

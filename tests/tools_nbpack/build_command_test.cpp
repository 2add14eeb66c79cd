// nbpack build: the demo project becomes a data file the engine can read;
// a project that check finds broken does not.
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "core/screens/screen_base.h"
#include "nbpack_test_support.h"
#include "project_registry.h"

namespace {

using namespace nbpack_test;

// Reads the built file back with the engine's own reader and project parser, so a pass means the
// engine itself can load what nbpack wrote.
TEST(nbpackBuild, DemoProjectBecomesReadableDataFile) {
    TempFolder temp;
    const std::string dataFile = temp / "demo.dat";
    const RunResult run = RunTool({"build", DemoProjectFolder().string(), "-o", dataFile});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    nb::DataFileReader reader;
    ASSERT_TRUE(reader.OpenFile(dataFile));
    std::vector<std::string> names;
    for (const nb::DataFileEntry& entry : reader.List()) names.push_back(entry.name);
    // Entry order is part of the check: the project entry, then the project data entry, then the
    // resource files.
    EXPECT_EQ(names, (std::vector<std::string>{nb::kProjectEntryName, nb::kProjectDataEntryName, "readme.txt"}));
    EXPECT_EQ(reader.Find(nb::kProjectEntryName)->method, 8);  // deflated

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(reader.ExtractToMemory(nb::kProjectEntryName, bytes));
    // Parsed with nbpack's class registry, so screens come back as objects that the dynamic_cast
    // below can test.
    const nb::ProjectFileReadResult read = nb::ReadProjectFile(bytes, nbpack::ProjectClassRegistry());
    ASSERT_TRUE(read) << read.message;
    const nb::ClientData& client = read.project.clientData;
    ASSERT_EQ(client.namedScripts.size(), 2u);
    EXPECT_EQ(client.namedScripts[0].Name, "Globals");
    EXPECT_EQ(client.namedScripts[1].Name, "Client Script");
    // The script files use LF; the project stores CR LF.
    EXPECT_NE(client.namedScripts[1].Script.find("Novabridge.RunScript(\"Server Script\")\r\n"), std::string::npos);
    EXPECT_EQ(client.logFile, "%SourceFolder%\\Demo Update Log.txt");
    ASSERT_EQ(client.updateServers.size(), 1u);
    EXPECT_EQ(client.updateServers[0].address, "http://127.0.0.1");
    ASSERT_EQ(read.project.sessionVariables.size(), 3u);
    EXPECT_EQ(read.project.sessionVariables[0].value, "Demo App");
    EXPECT_EQ(read.project.sessionVariables[1].name, "%InstalledVersion%");
    EXPECT_EQ(read.project.sessionVariables[2].name, "%OfferedVersion%");
    ASSERT_EQ(read.project.includeScripts.size(), 2u);
    EXPECT_NE(read.project.includeScripts[1].scriptText.find("function g_ConfirmSetupAbort()\r\n"), std::string::npos);
    ASSERT_EQ(client.screenLists.size(), 1u);
    EXPECT_EQ(client.screenLists[0].name, "Welcome");
    ASSERT_EQ(client.screenLists[0].screens.size(), 1u);
    // dynamic_cast yields null for any other screen class, and the ASSERT_NE stops there before
    // welcome is read.
    const auto* welcome = dynamic_cast<const nb::CWIZScreenBase*>(client.screenLists[0].screens[0].get());
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->type, nb::kScreenStaticText);
    ASSERT_EQ(welcome->messageTables.size(), 1u);
    // A missing message gives back its key, so the searches below would fail and print the body.
    const std::string body = welcome->messageTables[0].TextOrKey("IDS_CTRL_STATICTEXT_BODY");
    EXPECT_NE(body.find("Installed version: %InstalledVersion%"), std::string::npos) << body;
    EXPECT_NE(body.find("Offered version: %OfferedVersion%"), std::string::npos) << body;
    ASSERT_EQ(read.project.languages.size(), 1u);
    EXPECT_EQ(read.project.languages[0].TextOrKey("MSG_ERROR"), "Error");
}

TEST(nbpackBuild, RefusesSubfoldersInResources) {
    TempFolder temp;
    CopyDemoProject(temp.Path() / "project");
    WriteText(temp.Path() / "project" / "resources" / "nested" / "file.txt", "x");
    const RunResult run = RunTool({"build", temp / "project", "-o", temp / "out.dat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("nested: subfolders are not allowed"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "out.dat"));
}

// Changes only the first occurrence. The ASSERT_NE returns from this helper alone, so a missing
// text fails the test but leaves the file unwritten while the caller keeps running.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteText(file, text);
}

// Each case breaks a copy of the demo; build must name the file and line and
// leave the data file that was there before as it was.
TEST(nbpackBuild, RefusesWhatCheckFindsAndKeepsTheOldDataFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakProject;
        std::string expected;  // after the project folder
    };
    const fs::path demoXml = DemoProjectFolder() / "project.xml";
    const std::string screenListsLine = std::to_string(LineOfTextIn(demoXml, "<ScreenLists>\n") + 2);
    const std::string productLine = std::to_string(LineOfTextIn(demoXml, "value=\"Demo App\""));
    const std::string pluginsLine = std::to_string(LineOfTextIn(demoXml, "<Plugins />"));
    // Covers a Lua syntax error, characters outside code page 1252 in element text, an attribute
    // and a script, a file saved in 1252 instead of UTF-8, a code page other than 1252, and a
    // plug-in whose file is absent from resources.
    const Case cases[] = {
        {"Lua syntax", [](const fs::path& p) { WriteText(p / "scripts" / "Globals.lua", "Demo = {}\nlocal x = = 1\n"); },
         (fs::path("scripts") / "Globals.lua").string() + ":2: unexpected symbol near '='"},
        {"character outside 1252 in a text of project.xml",
         [](const fs::path& p) {
             Replace(p / "project.xml", "<ScreenLists>\n",
                     "<ScreenLists>\n<ScreenList><Name>Main\n\xE2\x9C\x93</Name><VQ20Screens /></ScreenList>\n");
         },
         "project.xml:" + screenListsLine + ": \"\xE2\x9C\x93\" (U+2713) is not in code page 1252"},
        {"character outside 1252 in an attribute",
         [](const fs::path& p) { Replace(p / "project.xml", "value=\"Demo App\"", "value=\"Demo \xE2\x9C\x93\""); },
         "project.xml:" + productLine + ": \"\xE2\x9C\x93\" (U+2713) is not in code page 1252"},
        {"project.xml saved in 1252",
         [](const fs::path& p) { Replace(p / "project.xml", "value=\"Demo App\"", "value=\"Caf\xE9\""); },
         "project.xml:" + productLine + ": the byte 0xE9 is not UTF-8 (save the file as UTF-8)"},
        {"character outside 1252 in a script",
         [](const fs::path& p) { Replace(p / "scripts" / "Globals.lua", "    port = 80", "    port = 80 -- \xE2\x9C\x93"); },
         (fs::path("scripts") / "Globals.lua").string() + ":7: \"\xE2\x9C\x93\" (U+2713) is not in code page 1252"},
        {"code page nbpack does not convert",
         [](const fs::path& p) { Replace(p / "project.xml", "formatVersion=\"1\"", "formatVersion=\"1\" codePage=\"1251\""); },
         "project.xml:3: codePage \"1251\" is not a code page nbpack converts (it converts 1252)"},
        {"plug-in missing from resources",
         [](const fs::path& p) { Replace(p / "project.xml", "<Plugins />", "<Plugins><Plugin path=\"C:\\x\\extra.dll\" /></Plugins>"); },
         "project.xml:" + pluginsLine + ": plug-in: \"extra.dll\" is not in resources/"},
    };
    // Each case starts from a fresh copy in its own temporary folder, so one breakage never shows
    // up in the next case.
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path project = temp.Path() / "project";
        CopyDemoProject(project);
        c.breakProject(project);
        // The output path already holds a file; after the failed build its text must be unchanged
        // and stderr must say nothing was written.
        WriteText(temp.Path() / "old.dat", "the data file of the last good build");
        const RunResult run = RunTool({"build", project.string(), "-o", temp / "old.dat"});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // Appending an empty path adds a trailing separator, so the expected text is the project
        // folder followed directly by the relative file name and the message.
        EXPECT_NE(run.err.find((project / "").string() + c.expected), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << c.name;
        EXPECT_EQ(ReadText(temp.Path() / "old.dat"), "the data file of the last good build") << c.name;
    }
}

// Warnings do not stop a build: a language table that lacks messages is
// reported and the data file is written.
TEST(nbpackBuild, PrintsWarningsAndBuilds) {
    TempFolder temp;
    const std::filesystem::path project = temp.Path() / "project";
    CopyDemoProject(project);
    // Renaming both tags leaves English without MSG_ERROR while the XML stays well formed.
    Replace(project / "project.xml", "<MSG_ERROR>", "<MSG_ERRORS>");
    Replace(project / "project.xml", "</MSG_ERROR>", "</MSG_ERRORS>");
    const RunResult run = RunTool({"build", project.string(), "-o", temp / "demo.dat"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("warning: language \"English\" lacks 1 of the"), std::string::npos) << run.err;
    // The missing key ends the warning line, hence the leading space and the newline.
    EXPECT_NE(run.err.find(" MSG_ERROR\n"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "demo.dat"));
}

// A project.xml may name its code page; 1252 is the one nbpack converts.
// Characters come as UTF-8 or as character references.
TEST(nbpackBuild, AcceptsTheCodePageItConverts) {
    TempFolder temp;
    const std::filesystem::path project = temp.Path() / "project";
    CopyDemoProject(project);
    // Naming 1252 explicitly is accepted, unlike the 1251 case above.
    Replace(project / "project.xml", "formatVersion=\"1\"", "formatVersion=\"1\" codePage=\"1252\"");
    // One character arrives as two UTF-8 bytes, another as a numeric character reference.
    Replace(project / "project.xml", "value=\"Demo App\"", "value=\"Caf\xC3\xA9 &#8364;\"");
    const RunResult run = RunTool({"build", project.string(), "-o", temp / "demo.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nb::DataFileReader reader;
    ASSERT_TRUE(reader.OpenFile(temp / "demo.dat"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(reader.ExtractToMemory(nb::kProjectEntryName, bytes));
    const nb::ProjectFileReadResult read = nb::ReadProjectFile(bytes, nbpack::ProjectClassRegistry());
    ASSERT_TRUE(read) << read.message;
    // Each must come out as one 1252 byte: the UTF-8 pair as 0xE9 and the reference as 0x80.
    EXPECT_EQ(read.project.sessionVariables.at(0).value, "Caf\xE9 \x80");
}

}  // namespace

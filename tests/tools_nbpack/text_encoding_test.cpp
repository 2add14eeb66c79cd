// The readable files are UTF-8, the data file holds code page 1252: a data
// file written here byte by byte (not by our writer) with accented texts,
// the euro sign, German quotes and a byte 1252 leaves undefined dumps to
// UTF-8 files nbpack reads back, and builds again to the same bytes.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "../core/datafile/data_file_test_support.h"
#include "../core/project/project_test_support.h"
#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "core/serverfile/server_file_load.h"
#include "nbpack_test_support.h"
#include "project_registry.h"

namespace {

using namespace nbpack_test;
namespace fs = std::filesystem;

// The texts as the project holds them, in code page 1252.
const char kProductName[] = "Caf\xE9 \x80\x8D";  // 0x8D: undefined in 1252
const char kWindowTitle[] = "Caf\xE9 Update";
const char kErrorText[] = "Fehler \x84" "Anf\xFChrung\x93";
const char kScript[] = "-- Gr\xFC\xDF" "e\r\nlocal price = \"\x80 5\"\r\n";

// The same texts as the readable files show them.
const char kProductNameUtf8[] = "Caf\xC3\xA9 \xE2\x82\xAC\xC2\x8D";
const char kErrorTextUtf8[] = "Fehler \xE2\x80\x9E" "Anf\xC3\xBChrung\xE2\x80\x9C";
const char kScriptUtf8[] = "-- Gr\xC3\xBC\xC3\x9F" "e\r\nlocal price = \"\xE2\x82\xAC 5\"\r\n";

// _VQProj.dat: one named script, the window title, one language with one
// message, one session variable; everything else as in a new project.
std::vector<std::uint8_t> ProjectBytes() {
    return nb::project_test::ByteBuilder()
        .U32(0)
        .U32(1)
        .U16(1).NewClass("CQBEvent").U32(1).Str("").Str("Client Script").Str(kScript)  // class 1, object 2
        .U16(0)
        .U16(0)
        .U32(1).U32(0).U32(0).Str("").U32(0).U32(0).U32(0)
        .U32(1).Str(kWindowTitle).U32(0).U32(0).Str("")
        .U16(0)
        .U32(1).Str("%SourceFolder%\\%ProductName% Update Log.txt").U32(0).U32(1).Str("key").Str("Update")
        .U16(0)  // fonts
        .U16(0)  // images
        .U16(1).NewClass("CWIZLanguageFile").U32(1)  // class 3, object 4
        .U32(1).Str("English").Str("").U32(0).U32(0).U32(1).U32(9).U16(0)
        .U16(1).NewClass("CWIZMessageID").U32(1).Str("MSG_ERROR").Str(kErrorText)  // class 5, object 6
        .U16(1).NewClass("CSessionVar").U32(1).Str("%ProductName%").Str(kProductName).U32(10)
        .U16(0)  // include scripts
        .Get();
}

void WriteHandMadeDataFile(const std::string& path) {
    using namespace nb::datafile_test;
    const Bytes dt = {0, 0, 0, 0};
    WriteFileBytes(path, AssembleZip({EncryptedEntry(nb::kProjectEntryName, ProjectBytes(), true),
                                      EncryptedEntry(nb::kProjectDataEntryName, dt, false)}));
}

TEST(nbpackTextEncoding, CodePageTextsDumpAsUtf8AndBuildBackToTheSameBytes) {
    TempFolder temp;
    const std::string original = temp / "original.dat";
    WriteHandMadeDataFile(original);
    ASSERT_EQ(ReadProject(original).sessionVariables.at(0).value, kProductName);

    RunResult run = RunTool({"dump", original, "-o", temp / "dumped"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string xml = ReadText(temp.Path() / "dumped" / "project.xml");
    EXPECT_NE(xml.find(std::string("value=\"") + kProductNameUtf8 + "\""), std::string::npos) << xml;
    EXPECT_NE(xml.find(std::string("<MSG_ERROR>") + kErrorTextUtf8 + "</MSG_ERROR>"), std::string::npos) << xml;
    EXPECT_EQ(ReadText(temp.Path() / "dumped" / "scripts" / "Client Script.lua"), kScriptUtf8);

    // nbpack reads its own dump without a complaint about the texts.
    run = RunTool({"check", temp / "dumped"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("not UTF-8"), std::string::npos) << run.err;

    const std::string rebuilt = temp / "rebuilt.dat";
    run = RunTool({"build", temp / "dumped", "-o", rebuilt});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nb::ProjectData project = ReadProject(rebuilt);
    EXPECT_TRUE(project == ReadProject(original));
    EXPECT_EQ(project.sessionVariables.at(0).value, kProductName);
    EXPECT_EQ(project.clientData.windowSettings.title, kWindowTitle);
    EXPECT_EQ(project.languages.at(0).TextOrKey("MSG_ERROR"), kErrorText);
    EXPECT_EQ(project.clientData.namedScripts.at(0).Script, kScript);
}

// The server project goes the same way: server.xml and the scripts in
// UTF-8, the server file in the code page.
TEST(nbpackTextEncoding, ServerProjectTextsAreConvertedBothWays) {
    TempFolder temp;
    WriteText(temp.Path() / "server" / "server.xml",
              "<NovabridgeServerFile>\n  <ServerScripts>\n"
              "    <Script name=\"Server Script\" file=\"scripts/main.lua\" args=\"local who = '\xC3\xA9'\" />\n"
              "  </ServerScripts>\n</NovabridgeServerFile>\n");
    WriteText(temp.Path() / "server" / "scripts" / "main.lua", std::string("\xEF\xBB\xBF") + kScriptUtf8);
    RunResult run = RunTool({"server", temp / "server", "--key", "k", "-o", temp / "Update.nb1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nb::ServerFileData record;
    const std::string bytes = ReadText(temp.Path() / "Update.nb1");
    ASSERT_EQ(nb::LoadServerFileBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "k", record), 0);
    ASSERT_EQ(record.serverScripts.size(), 1u);
    EXPECT_EQ(record.serverScripts[0].Args, "local who = '\xE9'");
    // The document carries scripts with LF; the byte-order mark is not part of the script.
    EXPECT_EQ(record.serverScripts[0].Script, "-- Gr\xFC\xDF" "e\nlocal price = \"\x80 5\"\n");

    run = RunTool({"dump-server", temp / "Update.nb1", "--key", "k", "-o", temp / "dumped"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadText(temp.Path() / "dumped" / "server.xml").find("local who = '\xC3\xA9'"), std::string::npos);
    // The server file carries scripts with LF line ends.
    EXPECT_EQ(ReadText(temp.Path() / "dumped" / "scripts" / "Server Script.lua"),
              "-- Gr\xC3\xBC\xC3\x9F" "e\nlocal price = \"\xE2\x82\xAC 5\"\n");
}

}  // namespace

// nbpack server and dump-server: a server project into a ".nb1" and back.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/datafile/crc_inventory.h"
#include "core/screens/screen_base.h"
#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_load.h"
#include "nbpack_test_support.h"

namespace {

using namespace nbpack_test;
namespace fs = std::filesystem;

// Key passed as --key when building and decoding the server files here; Decode uses it by default,
// so a file built with another key must pass that key instead.
const char kKey[] = "publisher's key";

// A small server project document: two scripts (the second with ':' and '/' in its name, a
// backslash path and args), one empty screen list, and data file and engine entries with fail
// rules. Its values are what BuildDumpBuildKeepsTheServerFile expects back after decoding.
const char kServerXml[] = R"(<?xml version="1.0"?>
<NovabridgeServerFile formatVersion="1">
  <ServerScripts>
    <Script name="Server Script" file="scripts/main.lua" />
    <Script name="Helpers: a/b" file="scripts\helpers.lua" args="local x = 1" />
  </ServerScripts>
  <ScreenLists>
    <ScreenList><Name>Server Screens</Name><Expanded>1</Expanded><VQ20Screens /></ScreenList>
  </ScreenLists>
  <DatFile location="http://127.0.0.1/Update.nb2" failRule="1">
    <ZipFileCRCInfo>
      <ZipFileCRCData><FN>_VQProj.dat</FN><CRC>3735928559</CRC></ZipFileCRCData>
    </ZipFileCRCInfo>
  </DatFile>
  <EXEFile version="3.5.0.9" location="http://127.0.0.1/Update.nb3" failRule="2" signature="NB-REL" />
</NovabridgeServerFile>
)";

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector, not an
// error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lays out a server project folder: the given document as server.xml plus the two scripts
// kServerXml names. main.lua uses LF endings and helpers.lua uses CRLF, so both line-end styles go
// through the build.
void WriteServerProject(const fs::path& folder, const std::string& xml) {
    fs::create_directories(folder / "scripts");
    WriteText(folder / "server.xml", xml);
    WriteText(folder / "scripts" / "main.lua", "ran = true\nNovabridge.WriteToLogFile('done')\n");
    WriteText(folder / "scripts" / "helpers.lua", "function helper() return x end\r\n");
}

// Decodes a built server file into its record. A nonzero load result fails the current test
// without stopping it, reporting the path, and the record is returned anyway, so callers still
// assert on record.loaded or its fields.
nb::ServerFileData Decode(const fs::path& path, const std::string& key = kKey) {
    nb::ServerFileData record;
    EXPECT_EQ(nb::LoadServerFileBytes(ReadBytes(path), key, record), 0) << path;
    return record;
}

// Path of a binary fixture under tests/data/pe, found from the parent of the examples folder.
fs::path FixturePath(const char* name) { return fs::path(NB_EXAMPLES_DIR).parent_path() / "tests" / "data" / "pe" / name; }

// Round trip: the project is built to .nb1 and its decoded fields are checked. It is then dumped
// to a folder and rebuilt, and the two files' decoded documents are compared.
TEST(nbpackServer, BuildDumpBuildKeepsTheServerFile) {
    TempFolder temp;
    WriteServerProject(temp.Path() / "server", kServerXml);
    const RunResult built = RunTool({"server", temp / "server", "--key", kKey, "-o", temp / "Update.nb1"});
    ASSERT_EQ(built.exitCode, 0) << built.err;

    const nb::ServerFileData record = Decode(temp.Path() / "Update.nb1");
    ASSERT_TRUE(record.loaded);
    ASSERT_EQ(record.serverScripts.size(), 2u);
    EXPECT_EQ(record.serverScripts[0].Name, "Server Script");
    EXPECT_EQ(record.serverScripts[0].Script, "ran = true\nNovabridge.WriteToLogFile('done')\n");
    EXPECT_EQ(record.serverScripts[1].Args, "local x = 1");
    ASSERT_EQ(record.screenLists.size(), 1u);
    EXPECT_EQ(record.screenLists[0].name, "Server Screens");
    // The document's decimal CRC 3735928559 is the same value as 0xDEADBEEF, so the inventory
    // entry carries it unchanged.
    const std::vector<nb::EntryCrc> inventory = {{"_VQProj.dat", 0xDEADBEEFu}};
    EXPECT_EQ(record.datFileInventory.items, inventory);
    EXPECT_EQ(record.currentDatLocation, "http://127.0.0.1/Update.nb2");
    EXPECT_EQ(record.datFailRule, 1);
    EXPECT_EQ(record.currentExeVersion, "3.5.0.9");
    EXPECT_EQ(record.currentExeLocation, "http://127.0.0.1/Update.nb3");
    EXPECT_EQ(record.exeFailRule, 2);
    EXPECT_EQ(record.buildSignature, "NB-REL");

    const RunResult dumped = RunTool({"dump-server", temp / "Update.nb1", "--key", kKey, "-o", temp / "dumped"});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    // The dump derives script file names from script names, replacing ':' and '/' with '_':
    // "Helpers: a/b" becomes "Helpers_ a_b.lua".
    EXPECT_TRUE(fs::exists(temp.Path() / "dumped" / "scripts" / "Helpers_ a_b.lua"));
    const RunResult rebuilt = RunTool({"server", temp / "dumped", "--key", kKey, "-o", temp / "Again.nb1"});
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err;

    // The decoded documents are compared, not the raw bytes, so this shows the dumped folder
    // rebuilds to the same document text.
    std::string first;
    std::string second;
    EXPECT_EQ(nb::DecodeServerFileBytes(ReadBytes(temp.Path() / "Update.nb1"), kKey, first), 0);
    EXPECT_EQ(nb::DecodeServerFileBytes(ReadBytes(temp.Path() / "Again.nb1"), kKey, second), 0);
    EXPECT_EQ(first, second);
}

// With --dat and --engine, the tool fills the inventory from the data file and the version and
// signature from the engine binary. Fields those inputs do not give stay as server.xml sets them.
TEST(nbpackServer, DataFileAndEngineFillTheirFields) {
    TempFolder temp;
    WriteServerProject(temp.Path() / "server", kServerXml);
    // Builds the demo project into the data file handed to --dat.
    ASSERT_EQ(RunTool({"build", DemoProjectFolder().string(), "-o", temp / "demo.dat"}).exitCode, 0);
    const std::string fixture = FixturePath("version_fixture_64.dll").string();
    const RunResult built = RunTool({"server", temp / "server", "--key", kKey, "--dat", temp / "demo.dat",
                                     "--engine", fixture, "-o", temp / "Update.nb1"});
    ASSERT_EQ(built.exitCode, 0) << built.err;

    const nb::ServerFileData record = Decode(temp.Path() / "Update.nb1");
    nb::EntryCrcInventory local;
    // The expected inventory is computed here from the same data file, apart from the tool, and
    // CrcInventoriesMatch must accept the stored one against it.
    ASSERT_TRUE(nb::BuildCrcInventory(temp / "demo.dat", local));
    EXPECT_EQ(record.datFileInventory.items, local.items);
    EXPECT_TRUE(nb::CrcInventoriesMatch(local, record.datFileInventory));
    EXPECT_EQ(record.currentExeVersion, "3.5.1207.42");
    EXPECT_EQ(record.buildSignature, "NB-FIXTURE-7f3a");
    EXPECT_EQ(record.currentExeLocation, "http://127.0.0.1/Update.nb3");  // from server.xml
}

#ifdef NB_ENGINE_EXE
// The engine this build made carries the version and signature it was configured with.
TEST(nbpackServer, EngineOfThisBuildGivesItsVersion) {
    TempFolder temp;
    WriteServerProject(temp.Path() / "server", kServerXml);
    const RunResult built =
        RunTool({"server", temp / "server", "--key", kKey, "--engine", NB_ENGINE_EXE, "-o", temp / "Update.nb1"});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const nb::ServerFileData record = Decode(temp.Path() / "Update.nb1");
    // The expected values are configure-time macros, so the test follows whatever version and
    // signature the build was given.
    EXPECT_EQ(record.currentExeVersion, NB_ENGINE_VERSION);
    EXPECT_EQ(record.buildSignature, NB_ENGINE_SIGNATURE);
}
#endif

// The demo's server file carries the wizard the Server Script shows: a
// progress screen that installs the offered version, then a finish screen.
TEST(nbpackServer, DemoServerProjectCarriesTheUpdateScreens) {
    TempFolder temp;
    // The demo server project sits in the examples folder and uses its own key, which Decode must
    // then be given too.
    const fs::path demoServer = fs::path(NB_EXAMPLES_DIR) / "demo-server";
    const RunResult built = RunTool({"server", demoServer.string(), "--key", "demo-server-key", "-o", temp / "Update.nb1"});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const nb::ServerFileData record = Decode(temp.Path() / "Update.nb1", "demo-server-key");
    ASSERT_EQ(record.screenLists.size(), 1u);
    EXPECT_EQ(record.screenLists[0].name, "Update");
    ASSERT_EQ(record.screenLists[0].screens.size(), 2u);
    // Screens are held through base pointers; dynamic_cast gives null for any other type, and the
    // combined assertion stops the test before either pointer is dereferenced.
    const auto* installing = dynamic_cast<const nb::CWIZScreenBase*>(record.screenLists[0].screens[0].get());
    const auto* finished = dynamic_cast<const nb::CWIZScreenBase*>(record.screenLists[0].screens[1].get());
    ASSERT_TRUE(installing && finished);
    EXPECT_EQ(installing->type, nb::kScreenProgressBars);
    EXPECT_EQ(installing->name, "Installing");
    ASSERT_NE(installing->FindEvent("On Start"), nullptr);
    const std::string& work = installing->FindEvent("On Start")->Script;
    // Each fragment must appear somewhere in the On Start script; their order is not checked.
    for (const char* part : {"HTTP.Download(Demo.serverUrl .. \"/SampleApp.exe\"", "DlgProgressBar.SetPos(900,",
                             "File.Copy(download, Demo.AppFolder()", "DlgProgressBar.SetPos(901,"}) {
        EXPECT_NE(work.find(part), std::string::npos) << part;
    }
    ASSERT_NE(installing->FindEvent("On Finish"), nullptr);
    EXPECT_EQ(installing->FindEvent("On Finish")->Script, "Screen.Next();");
    EXPECT_EQ(finished->type, nb::kScreenStaticText);
    EXPECT_EQ(finished->name, "Finished");
    ASSERT_EQ(finished->messageTables.size(), 1u);
    // TextOrKey looks the key up in the screen's one message table; the finish screen relabels its
    // Next button.
    EXPECT_EQ(finished->messageTables[0].TextOrKey("IDS_CTRL_BUTTON_NEXT"), "&Finish");
    // The back, cancel and help footer controls must exist on the finish screen with visible 0; a
    // missing control stops the test before the dereference.
    for (const std::int32_t hidden : {nb::kFooterBackButtonId, nb::kFooterCancelButtonId, nb::kFooterHelpButtonId}) {
        ASSERT_NE(finished->FindControl(hidden), nullptr) << hidden;
        EXPECT_EQ(finished->FindControl(hidden)->visible, 0) << hidden;
    }
}

// Each bad input is paired with an exit code and an error fragment: 2 for argument usage errors, 1
// for problems found in the project or the files.
TEST(nbpackServer, ProblemsAreReported) {
    TempFolder temp;
    WriteServerProject(temp.Path() / "server", kServerXml);
    // The broken project holds two faults, a script file that does not exist and screen type 9999.
    // Two cases run it, each expecting one message, so the tool must report both rather than stop
    // at the first.
    WriteServerProject(temp.Path() / "broken", "<NovabridgeServerFile><ServerScripts>"
                                                "<Script name=\"S\" file=\"scripts/none.lua\"/></ServerScripts>"
                                                "<ScreenLists><ScreenList><Name>L</Name><VQ20Screens>"
                                                "<Screen><Type>9999</Type><Name>X</Name></Screen>"
                                                "</VQ20Screens></ScreenList></ScreenLists></NovabridgeServerFile>");
    WriteServerProject(temp.Path() / "syntax", kServerXml);
    WriteText(temp.Path() / "syntax" / "scripts" / "helpers.lua", "function helper(\r\n  return x end\r\n");
    WriteServerProject(temp.Path() / "event", "<NovabridgeServerFile>\n<ScreenLists><ScreenList><Name>L</Name>\n"
                                               "<VQ20Screens><Screen><Type>130</Type><Name>Work</Name><Events>\n"
                                               "<Event><Name>On Start</Name><Script>Go()\nlocal = 1</Script></Event>\n"
                                               "</Events></Screen></VQ20Screens></ScreenList></ScreenLists>\n"
                                               "</NovabridgeServerFile>");
    WriteServerProject(temp.Path() / "encoding", kServerXml);
    // A UTF-8 character with no code page 1252 form; the build must refuse it, naming the file,
    // the line and the code point.
    WriteText(temp.Path() / "encoding" / "scripts" / "main.lua", "ran = true\n-- \xE2\x9C\x93\n");
    // Eight bytes, too few for dump-server, which must report the file as too short.
    WriteText(temp.Path() / "short.nb1", "12345678");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // An empty --key counts as missing. A trailing --key with no value gets its own message, and
    // leaving out -o is also a usage error.
    const Case cases[] = {
        {{"server", temp / "server", "-o", temp / "x.nb1"}, 2, "needs --key"},
        {{"server", temp / "server", "--key", "", "-o", temp / "x.nb1"}, 2, "needs --key"},
        {{"server", temp / "server", "--key", kKey}, 2, "-o"},
        {{"server", temp / "server", "-o", temp / "x.nb1", "--key"}, 2, "--key needs a value"},
        {{"server", temp / "broken", "--key", kKey, "-o", temp / "x.nb1"}, 1, "unknown screen type \"9999\""},
        {{"server", temp / "broken", "--key", kKey, "-o", temp / "x.nb1"}, 1, "file not found"},
        {{"server", temp / "syntax", "--key", kKey, "-o", temp / "x.nb1"}, 1, "helpers.lua:2: <name> or '...' expected near 'return'"},
        {{"server", temp / "event", "--key", kKey, "-o", temp / "x.nb1"}, 1,
         "server.xml:5: screen \"Work\", event \"On Start\", script line 2: '<name>' expected near '='"},
        {{"server", temp / "encoding", "--key", kKey, "-o", temp / "x.nb1"}, 1,
         "main.lua:2: \"\xE2\x9C\x93\" (U+2713) is not in code page 1252"},
        {{"server", temp / "server", "--key", kKey, "--dat", temp / "none.dat", "-o", temp / "x.nb1"}, 1,
         "cannot list the data file"},
        {{"server", temp / "server", "--key", kKey, "--engine", temp / "server/server.xml", "-o", temp / "x.nb1"}, 1,
         "no version resource"},
        {{"dump-server", temp / "short.nb1", "--key", kKey, "-o", temp / "d"}, 1, "too short"},
        {{"dump-server", temp / "none.nb1", "--key", kKey, "-o", temp / "d"}, 1, "cannot read the file"},
    };
    for (const Case& c : cases) {
        const RunResult result = RunTool(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // Every case writes to x.nb1, and no failing run may leave that output behind.
    EXPECT_FALSE(fs::exists(temp.Path() / "x.nb1"));

    ASSERT_EQ(RunTool({"server", temp / "server", "--key", kKey, "-o", temp / "Update.nb1"}).exitCode, 0);
    // A file built with kKey and read with another key must fail with exit 1 and say the key is
    // wrong.
    const RunResult wrongKey = RunTool({"dump-server", temp / "Update.nb1", "--key", "other", "-o", temp / "d"});
    EXPECT_EQ(wrongKey.exitCode, 1);
    EXPECT_NE(wrongKey.err.find("wrong key"), std::string::npos) << wrongKey.err;
}

TEST(nbpackServer, HelpNamesTheServerCommands) {
    // Only stdout is searched, and each usage line must appear exactly as written.
    const RunResult help = RunTool({"--help"});
    EXPECT_NE(help.out.find("nbpack server <server-project> --key <key>"), std::string::npos);
    EXPECT_NE(help.out.find("nbpack dump-server <name>.nb1 --key <key> -o <folder>"), std::string::npos);
}

}  // namespace

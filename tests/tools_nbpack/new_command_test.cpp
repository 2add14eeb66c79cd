// nbpack new: a project that builds at once, with every message the engine
// uses in English, and a server project beside it that builds too.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/project_entries.h"
#include "core/project/project_file.h"
#include "core/serverfile/server_file_load.h"
#include "engine_message_keys.h"
#include "nbpack_test_support.h"
#include "project_registry.h"

namespace {

using namespace nbpack_test;
namespace fs = std::filesystem;

// Runs the whole path a user follows: new, then check, then build, then read the data file back.
// It then builds the matching server project with the key it was given.
TEST(nbpackNew, NewProjectBuildsWithEveryEngineMessageInEnglish) {
    TempFolder temp;
    const fs::path project = temp.Path() / "MyProduct";
    RunResult run = RunTool({"new", project.string(), "--name", "My Product"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    run = RunTool({"check", project.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The new project must pass check with no warnings at all, not just no errors.
    EXPECT_NE(run.out.find(": 0 error(s), 0 warning(s)"), std::string::npos) << run.out << run.err;

    run = RunTool({"build", project.string(), "-o", temp / "dist/novabridge.dat"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // An empty error stream means the build printed no warnings either.
    EXPECT_EQ(run.err, "");
    const nb::ProjectData data = ReadProject(temp / "dist/novabridge.dat");
    ASSERT_EQ(data.languages.size(), 1u);
    const nb::CWIZLanguageFile& english = data.languages[0];
    EXPECT_EQ(english.language.primary, 9);
    EXPECT_NE(english.language.isDefault, 0);
    // Each key the engine uses must have real text that differs from the key itself, so no message
    // falls back to its key.
    for (const std::string& key : nbpack::EngineMessageKeys()) {
        const nb::CWIZMessageID* message = english.FindMessage(key);
        ASSERT_NE(message, nullptr) << key;
        EXPECT_FALSE(message->text.empty()) << key;
        EXPECT_NE(message->text, key);
    }
    EXPECT_EQ(english.messages.size(), nbpack::EngineMessageKeys().size());  // no key twice, none unused
    ASSERT_EQ(data.sessionVariables.size(), 1u);
    EXPECT_EQ(data.sessionVariables[0].value, "My Product");
    ASSERT_EQ(data.clientData.updateServers.size(), 1u);
    EXPECT_EQ(data.clientData.updateServers[0].type, nb::kServerFolder);
    const std::string& key = data.clientData.serverFileKey;
    // The key must be exactly 32 characters, all lowercase hexadecimal digits.
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;

    // The constants script first (the engine runs it while loading), then the
    // function every screen's default "On Cancel" calls.
    EXPECT_TRUE(fs::exists(project / "scripts" / "include" / "Constants.lua"));
    EXPECT_TRUE(fs::exists(project / "scripts" / "include" / "Functions.lua"));
    ASSERT_EQ(data.includeScripts.size(), 2u);
    EXPECT_EQ(data.includeScripts[0].filePath, "Constants.lua");
    EXPECT_EQ(data.includeScripts[1].filePath, "Functions.lua");
    // Include scripts are compared with \r\n line endings, so the generated scripts must use them.
    for (const char* constant : {"MB_YESNO = 4\r\n", "MB_ICONQUESTION = 32\r\n", "IDYES = 6\r\n"}) {
        EXPECT_NE(data.includeScripts[0].scriptText.find(constant), std::string::npos) << constant;
    }
    const std::string& functions = data.includeScripts[1].scriptText;
    for (const char* part : {"function g_ConfirmSetupAbort()\r\n",
                             "\"Are you sure you want to cancel?\", MB_YESNO, MB_ICONQUESTION)",
                             "if answer == IDYES then\r\n        Application.Exit()\r\n        return true"}) {
        EXPECT_NE(functions.find(part), std::string::npos) << part << "\n" << functions;
    }
    // The default Client Script shows no screen list, so the project needs none.
    EXPECT_EQ(data.clientData.namedScripts.at(0).Script.find("Screen.Show"), std::string::npos);
    EXPECT_TRUE(data.clientData.screenLists.empty());

    // The server project beside it builds with the project's key.
    const fs::path server = temp.Path() / "MyProduct-server";
    // The server build takes the key from the client project's data. If the two sides disagreed,
    // the load below would fail.
    run = RunTool({"server", server.string(), "--key", key, "-o", temp / "dist/updates/Update.nb1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nb::ServerFileData record;
    const std::string bytes = ReadText(temp.Path() / "dist" / "updates" / "Update.nb1");
    // LoadServerFileBytes returns 0 when it reads the record with this key.
    ASSERT_EQ(nb::LoadServerFileBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), key, record), 0);
    ASSERT_EQ(record.serverScripts.size(), 1u);
    EXPECT_EQ(record.serverScripts[0].Name, "Server Script");

    // The README names the commands with this project's key.
    const std::string readme = ReadText(project / "README.txt");
    // The README's commands use the project folder's name as written by new.
    EXPECT_NE(readme.find("nbpack build MyProduct -o MyProduct-dist/novabridge.dat"), std::string::npos) << readme;
    EXPECT_NE(readme.find("nbpack server MyProduct-server --key " + key), std::string::npos) << readme;
}

// Each new project must get its own key, so two runs in a row give different ones.
TEST(nbpackNew, TwoProjectsGetDifferentKeys) {
    TempFolder temp;
    ASSERT_EQ(RunTool({"new", temp / "a"}).exitCode, 0);
    ASSERT_EQ(RunTool({"new", temp / "b"}).exitCode, 0);
    ASSERT_EQ(RunTool({"build", temp / "a", "-o", temp / "a.dat"}).exitCode, 0);
    ASSERT_EQ(RunTool({"build", temp / "b", "-o", temp / "b.dat"}).exitCode, 0);
    const nb::ProjectData a = ReadProject(temp / "a.dat");
    const nb::ProjectData b = ReadProject(temp / "b.dat");
    EXPECT_NE(a.clientData.serverFileKey, b.clientData.serverFileKey);
    EXPECT_EQ(a.sessionVariables.at(0).value, "a");  // the folder's name without --name
}

// The name arrives in the command line's encoding, either code-page bytes or UTF-8. In both cases
// project.xml must hold it as UTF-8 and the built data file as code-page text.
TEST(nbpackNew, ProductNameBecomesCodePageText) {
#ifdef _WIN32
    const std::string name = "Caf\xE9";  // a Windows program's command line is in the ANSI code page
#else
    const std::string name = "Caf\xC3\xA9";
#endif
    TempFolder temp;
    ASSERT_EQ(RunTool({"new", temp / "p", "--name", name}).exitCode, 0);
    EXPECT_NE(ReadText(temp.Path() / "p" / "project.xml").find("value=\"Caf\xC3\xA9\""), std::string::npos);
    ASSERT_EQ(RunTool({"build", temp / "p", "-o", temp / "p.dat"}).exitCode, 0);
    EXPECT_EQ(ReadProject(temp / "p.dat").sessionVariables.at(0).value, "Caf\xE9");
}

// new refuses work in two classes. A folder in use fails with 1 and writes nothing. A bad argument
// fails with 2 and creates no folder.
TEST(nbpackNew, RefusesUsedFoldersAndUnusableNames) {
    TempFolder temp;
    WriteText(temp.Path() / "used" / "notes.txt", "mine");
    RunResult run = RunTool({"new", temp / "used"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("already exists and is not empty; nothing written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(temp.Path() / "used" / "project.xml"));
    // A refused project also leaves no server folder behind.
    EXPECT_FALSE(fs::exists(temp.Path() / "used-server"));

    // A server folder that is already in use beside the project blocks new too, even when the
    // project folder is free.
    WriteText(temp.Path() / "taken-server" / "server.xml", "<NovabridgeServerFile />");
    run = RunTool({"new", temp / "taken"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(fs::exists(temp.Path() / "taken" / "project.xml"));

    // Empty names and names with slash, backslash, colon or tab are each refused before anything
    // is created.
    for (const char* name : {"", "a/b", "a\\b", "x:y", "tab\there"}) {
        run = RunTool({"new", temp / "fresh", "--name", name});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_FALSE(fs::exists(temp.Path() / "fresh")) << name;
    }
#ifndef _WIN32
    // Only checked off Windows, where the command line is UTF-8 and can hold a character the code
    // page cannot.
    run = RunTool({"new", temp / "fresh", "--name", "Check \xE2\x9C\x93"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("(U+2713) is not in code page 1252"), std::string::npos) << run.err;
#endif
    EXPECT_EQ(RunTool({"new"}).exitCode, 2);
}

}  // namespace

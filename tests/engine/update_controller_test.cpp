/*
 * Runs an UpdateController over a session fixture and checks what a session leaves behind. Tests
 * load named scripts such as "Globals" and "Client Script", or include scripts, into the session.
 * Each run goes through RunSession, which builds the controller from the session and a command
 * line and returns Run's result. The checks then read that return code, the Lua globals the
 * scripts set (through Global) and the session log text (through LogText and LogHas). Together the
 * tests fix the run order, exit handling, error tolerance, the values published to scripts and the
 * log settings.
 */
#include "engine/update_controller.h"

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "sys/file_system.h"

namespace nb {
namespace {

class UpdateSession : public test::SessionFixture {
protected:
    // The default command line holds only the engine's path. A one-element list publishes no
    // arguments (see the second run in PublishesArgumentsStagesAndSourceValues), so the first
    // element is never passed to scripts.
    int RunSession(std::vector<std::string> args = {"C:\\App\\novabridge.exe"}) {
        UpdateController controller(*session, std::move(args));
        // The value returned here is what every test compares with the expected process exit code.
        return controller.Run(nullptr);
    }
};

// The scripts are added in reverse order, so "globals client" can only come out if the controller
// runs Globals before Client Script whatever order they were added in.
TEST_F(UpdateSession, RunsGlobalsThenClientScriptAndLogsTheSession) {
    AddScript("Client Script", "order = order .. ' client'");
    AddScript("Globals", "order = 'globals'");
    EXPECT_EQ(RunSession(), 0);
    EXPECT_EQ(Global("order"), "globals client");
    const std::string log = LogText();
    // Each log line is matched from the "]" that closes its prefix, through the tab-separated
    // level and message, to the CR LF ending.
    const size_t started = log.find("] Success\tUpdate started: " + session->enginePath + "\r\n");
    const size_t globals = log.find("] Success\tRun client data event: Globals\r\n");
    const size_t client = log.find("] Success\tRun client data event: Client Script\r\n");
    const size_t last = log.find("] Notice\tExit update process (Return code: 0)\r\n");
    EXPECT_NE(log.find("] Notice\tUpdate engine version: "), std::string::npos);
    // The product name appears unexpanded here because this fixture sets no %ProductName% session
    // variable, unlike LogSettingsOfTheProject.
    EXPECT_NE(log.find("] Notice\tProduct: %ProductName%\r\n"), std::string::npos);
    ASSERT_NE(last, std::string::npos);
    // `last` is asserted to be found, so a missing earlier line shows up as npos and fails one of
    // these comparisons rather than passing unnoticed.
    EXPECT_LT(started, globals);
    EXPECT_LT(globals, client);
    EXPECT_LT(client, last);
}

TEST_F(UpdateSession, ExitRequestsGiveTheSessionResult) {
    struct Case {
        const char* clientScript;
        int exitCodeBefore;  // 10: an engine update already asked for a restart
        int expected;
    } cases[] = {
        {"Application.Exit(3)\r\nnotReached = 'yes'", 0, 3},
        {"Application.Exit('7')", 0, 7},
        {"Application.Exit()", 10, 10},
        {"Application.Exit()", 0, 0},
        {"RequestExit()", 0, 5},    // the Exit menu command: no explicit code
        {"RequestExit()", 11, 11},  // a data-file update restart
    };
    // Each case builds a fresh session, so the exit code and globals of one case cannot carry into
    // the next.
    for (const Case& c : cases) {
        // The previous session is destroyed before the new one is built, so at most one session
        // exists at any time.
        session = nullptr;
        session = std::make_unique<Session>(std::make_unique<LuaScriptHost>());
        session->ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
        session->clientData.namedScripts.clear();
        session->clientData.logEnabled = 0;
        // RequestExit stands in for the Exit menu command: it calls Session::RequestExit with no
        // code. With no earlier exit code the run returns 5, while a preset 11 is kept.
        lua_register(L(), "RequestExit", [](lua_State* L) {
            SessionOf(L)->RequestExit();
            return 0;
        });
        // A preset code stands for a restart already requested earlier in the process; an Exit
        // with no argument keeps it.
        session->processExitCode = c.exitCodeBefore;
        AddScript("Client Script", c.clientScript);
        EXPECT_EQ(RunSession(), c.expected) << c.clientScript;
        // Because `notReached` stays empty, Application.Exit(3) ended the script at once and did
        // not just record a code.
        EXPECT_EQ(Global("notReached"), "");
    }
}

// An exit inside Globals ends the whole session. Client Script is neither run nor named anywhere
// in the log.
TEST_F(UpdateSession, ExitInGlobalsSkipsTheClientScript) {
    AddScript("Globals", "Application.Exit(3)");
    AddScript("Client Script", "clientRan = 'yes'");
    EXPECT_EQ(RunSession(), 3);
    EXPECT_EQ(Global("clientRan"), "");
    EXPECT_TRUE(LogHas("] Notice\tExit update process (Return code: 3)\r\n"));
    EXPECT_FALSE(LogHas("Client Script"));
}

// A failing script is logged at Error level with "(1)" after its name, and the run still returns 0
// and goes on to Client Script.
TEST_F(UpdateSession, ScriptErrorsAreLoggedAndTheSessionGoesOn) {
    AddScript("Globals", "error('broken')");
    AddScript("Client Script", "clientRan = 'yes'");
    EXPECT_EQ(RunSession(), 0);
    EXPECT_EQ(Global("clientRan"), "yes");
    EXPECT_TRUE(LogHas("] Error\tRun client data event: Globals (1)\r\n"));
}

TEST_F(UpdateSession, PublishesArgumentsStagesAndSourceValues) {
    AddScript("Client Script",
              "n = table.getn(_CommandLineArgs)\r\nfirst = _CommandLineArgs[1]\r\n"
              "stages = 0\r\nfor k, v in pairs(_UpdateStages) do if v == true then stages = stages + 1 end end\r\n"
              "hasExpiration = tostring(_UpdateStages.ExpirationCheck)");
    // A UNC engine path shows how the source drive is found when there is no drive letter.
    session->enginePath = "\\\\server\\share\\app\\novabridge.exe";
    EXPECT_EQ(RunSession({session->enginePath, "/Custom:1", "two words"}), 0);
    // Three arguments give a count of 2, because the first element (the engine path) is dropped.
    EXPECT_EQ(Global("n"), "2");
    EXPECT_EQ(Global("first"), "/Custom:1");
    // The loop counts only stages whose value is true, so 16 means all 16 published stages are
    // enabled.
    EXPECT_EQ(Global("stages"), "16");
    EXPECT_EQ(Global("hasExpiration"), "true");
    // The source folder is the engine path without its file name and with no trailing backslash.
    // For a UNC path the "drive" is the \\server part.
    EXPECT_EQ(Global("_SourceFolder"), "\\\\server\\share\\app");
    EXPECT_EQ(Global("_SourceDrive"), "\\\\server");
    EXPECT_EQ(session->sessionVariables.Get("%SourceFilename%"), session->enginePath);

    // The scripts of the first run are cleared so that only the new Client Script runs in the
    // second session.
    session->clientData.namedScripts.clear();
    AddScript("Client Script", "n = table.getn(_CommandLineArgs)");
    session->enginePath = "C:\\App\\novabridge.exe";
    EXPECT_EQ(RunSession({session->enginePath}), 0);
    EXPECT_EQ(Global("n"), "0");
    // For a path with a drive letter the source drive is the letter and its colon.
    EXPECT_EQ(Global("_SourceDrive"), "C:");
}

TEST_F(UpdateSession, IncludeScriptsRunAfterTheConstantsScript) {
    // The first include script is treated as the constants script and is not run again by the
    // controller. The other entries cover an empty script, a failing one and one that reads its
    // event context.
    session->includeScripts = {
        {0, "C:\\Design\\constants.lua", "constantsRan = 'yes'"},
        {0, "C:\\Design\\empty.lua", ""},
        {0, "C:\\Design\\broken.lua", "error('x')"},
        {0, "C:\\Design\\helpers.lua", "helpersRan = Debug.GetEventContext()"},
    };
    EXPECT_EQ(RunSession(), 0);
    EXPECT_EQ(Global("constantsRan"), "");  // it ran when the project was loaded
    // While an include script runs, its event context reads "Global include script: " followed by
    // the script's full path.
    EXPECT_EQ(Global("helpersRan"), "Global include script: C:\\Design\\helpers.lua");
    // An empty include script leaves no log line at all. The lines for the others name only the
    // file name, with "(1)" added on error.
    EXPECT_FALSE(LogHas("empty.lua"));
    EXPECT_TRUE(LogHas("] Error\tInclude script: broken.lua (1)\r\n"));
    EXPECT_TRUE(LogHas("] Success\tInclude script: helpers.lua\r\n"));
}

// The log file path is expanded with session variables, and the missing "logs" folder is made
// before the log is written.
TEST_F(UpdateSession, LogSettingsOfTheProject) {
    session->sessionVariables.Set("%ProductName%", "Demo App");
    session->clientData.logFile = folder.Path() + "\\logs\\%ProductName% Update Log.txt";
    AddScript("Client Script", "x = 1");
    EXPECT_EQ(RunSession(), 0);
    EXPECT_NE(test::ReadWholeFile(folder / "logs\\Demo App Update Log.txt").find("Product: Demo App"),
              std::string::npos);

    // With logging off in both the client data and the session log, the run makes neither the log
    // file nor its folder.
    session->clientData.logEnabled = 0;
    session->log.enabled = false;
    session->clientData.logFile = folder / "never\\log.txt";
    EXPECT_EQ(RunSession(), 0);
    EXPECT_FALSE(PathExists(folder / "never"));
}

}  // namespace
}  // namespace nb

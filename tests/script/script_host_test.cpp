/*
 * Tests the session's script runner: how failures are logged with the script's name and line,
 * which endings stay silent, the error log modes, nested runs, tracing through Debug.Print,
 * last-error reporting, argument checks and the set of standard libraries. Each test runs text
 * through RunNamedScript and then checks return codes, globals and the log. A name like "Welcome>
 * On Next" is logged only as its part after "> ".
 */
#include <gtest/gtest.h>

#include "core/log/log_line.h"
#include "script/action_frame.h"
#include "session_fixture.h"

namespace nb {
namespace {

using test::SessionFixture;

class ScriptHost : public SessionFixture {
protected:
    // The log is on from the start, so each test can check LogHas and LogText.
    ScriptHost() { EnableLog(); }
    int Run(const std::string& text, const std::string& name = "Client Script") {
        return session->RunNamedScript(text, name, "");
    }
};

TEST_F(ScriptHost, ErrorsAreReportedInTheAuthorsLineNumbering) {
    EXPECT_EQ(Run("a = 1\r\nb = 2\r\nc = = 3\r\n"), kScriptSyntaxError);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 3: unexpected symbol near '=' (-1)")) << LogText();
    EXPECT_EQ(Run("x = 1\r\nerror('boom')\r\n", "Welcome> On Next"), kScriptRuntimeError);
    EXPECT_TRUE(LogHas("Error\tScript: On Next, Line 2: boom (-1)"));
    EXPECT_EQ(Run("error('[oops', 0)"), kScriptRuntimeError);
    EXPECT_TRUE(LogHas("Error\tScript: [oops (-1)"));
}

TEST_F(ScriptHost, SilentEndsAndEmptyScriptsReportNothing) {
    EXPECT_EQ(Run(""), kScriptOk);
    // '__NOREPORT__' and ExitScript each end the run with kScriptOk, and the lines after them
    // never run.
    EXPECT_EQ(Run("error('__NOREPORT__', 0)\r\nreached = 'yes'"), kScriptOk);
    EXPECT_EQ(Run("Application.ExitScript()\r\nreached = 'yes'"), kScriptOk);
    EXPECT_EQ(Global("reached"), "");
    EXPECT_FALSE(LogHas("Script:"));
}

TEST_F(ScriptHost, LogModeTwoRecordsTheLastTracedLine) {
    session->clientData.scriptErrorLogMode = kScriptErrorsWithText;
    // In this mode the log shows the last traced line, trimmed of its spaces, with the message in
    // parentheses. The not-logged mode still returns the error code.
    EXPECT_EQ(Run("local a = 1\r\n  error('bad', 0)  \r\n"), kScriptRuntimeError);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, [2]: error('bad', 0) (bad) (-1)"));
    session->clientData.scriptErrorLogMode = kScriptErrorsNotLogged;
    EXPECT_EQ(Run("error('quiet', 0)"), kScriptRuntimeError);
    EXPECT_FALSE(LogHas("quiet"));
}

// A nested run, as Novabridge.RunScript or a screen event would start one.
int RunNested(lua_State* L) {
    // The context is read after the inner run returns, so it shows what the outer script sees
    // again.
    SessionOf(L)->RunNamedScript(lua_tostring(L, 1), "Nested", "");
    lua_pushstring(L, SessionOf(L)->script.eventContext.c_str());
    return 1;
}

TEST_F(ScriptHost, ExitInANestedScriptStopsTheOuterOneSilently) {
    lua_register(L(), "RunNested", RunNested);
    EXPECT_EQ(Run("ctx = RunNested('inner = Debug.GetEventContext()')\r\nafter = Debug.GetEventContext()"), 0);
    EXPECT_EQ(Global("inner"), "Nested");
    EXPECT_EQ(Global("ctx"), "Client Script");
    EXPECT_EQ(Global("after"), "Client Script");

    // The exit raised inside the inner run also ends the outer run with kScriptOk, so
    // outerContinued is never set.
    EXPECT_EQ(Run("RunNested('Application.Exit(5)')\r\nouterContinued = 'yes'"), kScriptOk);
    EXPECT_EQ(Global("outerContinued"), "");
    EXPECT_TRUE(session->exitRequested);
    EXPECT_TRUE(session->explicitExit);
    EXPECT_EQ(session->processExitCode, 5);
    EXPECT_FALSE(LogHas("Script:"));
}

// Debug.Print is looked up by name, so whatever replaces it sees every trace
// line. A C function collects them here: it runs no script lines of its own.
std::string g_printed;
int CollectPrint(lua_State* L) {
    // Appends the text as given, with no line break added.
    g_printed += lua_tostring(L, 1);
    return 0;
}

void ReplaceDebugPrint(lua_State* L) {
    g_printed.clear();
    lua_getglobal(L, "Debug");
    lua_pushcfunction(L, CollectPrint);
    // This replaces the Print field of the Debug table. The pop then removes that table, leaving
    // the stack as it was found.
    lua_setfield(L, -2, "Print");
    lua_pop(L, 1);
}

TEST_F(ScriptHost, TraceModePrintsLocationAndLinesThroughDebugPrint) {
    ReplaceDebugPrint(L());
    ASSERT_EQ(Run("Debug.SetTraceMode(true)"), 0);
    // The run that turned tracing on is not traced itself. The run that turns it off still prints
    // its own line, and the leading spaces of "  b = 2" are not printed.
    ASSERT_EQ(Run("a = 1\r\n  b = 2", "Traced"), 0);
    ASSERT_EQ(Run("Debug.SetTraceMode(false)", "Traced"), 0);
    EXPECT_EQ(g_printed,
              "\r\n*** LOCATION: Traced\r\n[1]: a = 1\r\n[2]: b = 2\r\n"
              "\r\n*** LOCATION: Traced\r\n[1]: Debug.SetTraceMode(false)\r\n");
}

TEST_F(ScriptHost, AScriptMayReplaceGetTraceMode) {
    // A GetTraceMode that returns true is enough to make the runner trace, without SetTraceMode.
    ASSERT_EQ(Run("out = ''\r\nDebug.Print = function(t) out = out .. t end\r\n"
                  "Debug.GetTraceMode = function() return true end"),
              0);
    ASSERT_EQ(Run("x = 1", "Replaced"), 0);
    EXPECT_NE(Global("out").find("*** LOCATION: Replaced\r\n[1]: x = 1\r\n"), std::string::npos);
}

TEST_F(ScriptHost, LastErrorIsLoggedAndTracedWithTheLanguagesMessage) {
    ReplaceDebugPrint(L());
    // _tblErrorMessages supplies the text that the trace line quotes for code 1000.
    ASSERT_EQ(Run("_tblErrorMessages = {[1000] = 'The specified file could not be found.'}"), 0);
    ASSERT_EQ(Run("Debug.SetTraceMode(true)\r\nApplication.SetLastError(1000)\r\n"
                  "code = Application.GetLastError()\r\nDebug.SetTraceMode(false)\r\n"
                  "Application.ResetLastError()\r\ncleared = Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("code"), "1000");
    EXPECT_EQ(Global("cleared"), "0");
    EXPECT_NE(g_printed.find("TRACE: LastError = 1000 (\"The specified file could not be found.\")\r\n"),
              std::string::npos);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2 (1000)"));
}

int NeedsOneString(lua_State* L) {
    CheckArgCount(L, 1);
    lua_pushstring(L, CheckString(L, 1).c_str());
    return 1;
}
int NeedsBoolean(lua_State* L) {
    CheckBoolean(L, 1);
    return 0;
}

TEST_F(ScriptHost, ArgumentChecksRaiseTheSystemsMessages) {
    lua_register(L(), "NeedsOneString", NeedsOneString);
    lua_register(L(), "NeedsBoolean", NeedsBoolean);
    EXPECT_EQ(Run("ok = NeedsOneString(12)\r\nNeedsOneString()"), kScriptRuntimeError);
    EXPECT_EQ(Global("ok"), "12");
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 2: 1 arguments required. (-1)"));
    EXPECT_EQ(Run("\r\n\r\nNeedsBoolean('yes')"), kScriptRuntimeError);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 3: Argument 1 must be of type boolean. (-1)"));
}

TEST_F(ScriptHost, TheStandardLibrariesAreThoseScriptsExpect) {
    ASSERT_EQ(Run("kinds = type(loadlib) .. ' ' .. type(require) .. ' ' .. type(debug) .. ' ' ..\r\n"
                  "  type(coroutine) .. ' ' .. type(io) .. ' ' .. type(os) .. ' ' .. type(table.getn) .. ' ' ..\r\n"
                  "  type(string.gfind) .. ' ' .. type(math.mod)"),
              0);
    // loadlib and require are present and debug is absent, while table.getn, string.gfind and
    // math.mod stay available as functions.
    EXPECT_EQ(Global("kinds"), "function function nil table table table function function function");
}

}  // namespace
}  // namespace nb

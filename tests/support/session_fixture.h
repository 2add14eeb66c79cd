/*
 * Gives each test a fresh TestFolder and a Session on a Lua host, with the engine path, temp
 * folder and log file all pointing into that folder and no named scripts. Tests add scripts with
 * AddScript, turn logging on with EnableLog, and read back the log file or the engine's globals.
 */
#pragma once
// A session over an in-memory project, with error dialogs suppressed
// and the update log written to a scratch folder.
#include <gtest/gtest.h>

#include <memory>

#include "script/lua_engine.h"
#include "session/session.h"
#include "test_folder.h"

namespace nb::test {

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() : session(std::make_unique<Session>(std::make_unique<LuaScriptHost>())) {
        session->ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
        session->enginePath = folder.Path() + "\\novabridge.exe";
        session->engineFolder = folder.Path();
        session->tempFolder = folder / "session";
        // Emptied so that only the scripts a test adds through AddScript are present.
        session->clientData.namedScripts.clear();
        session->clientData.logFile = folder / "update.log";
        session->clientData.logOverwrite = 1;
    }

    void EnableLog() {
        session->log.enabled = true;
        // A failed ASSERT returns only from this helper, not from the test that called it.
        ASSERT_TRUE(session->log.Open(session->clientData.logFile, true));
    }
    std::string LogText() const { return ReadWholeFile(session->clientData.logFile); }
    bool LogHas(const std::string& piece) const { return LogText().find(piece) != std::string::npos; }

    void AddScript(const std::string& name, const std::string& text) {
        session->clientData.namedScripts.push_back(CQBEvent{"", name, text});
    }
    lua_State* L() { return session->ScriptEngine().State(); }
    std::string Global(const char* name) { return session->ScriptEngine().GetGlobalString(name); }

    // Declared before session, so it is built first and destroyed last: the constructor reads its
    // path, and the session is gone before the folder is deleted.
    TestFolder folder;
    std::unique_ptr<Session> session;
};

}  // namespace nb::test

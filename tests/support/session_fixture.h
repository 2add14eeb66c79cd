#pragma once
// A setup data object over an in-memory project, with error dialogs suppressed
// and the update log written to a scratch folder.
#include <gtest/gtest.h>

#include <memory>

#include "script/lua_engine.h"
#include "session/session.h"
#include "test_folder.h"

namespace nb::test {

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() : setup(std::make_unique<Session>(std::make_unique<LuaScriptHost>())) {
        setup->ScriptEngine().SetGlobalBoolean("_SuppressErrorDialogs", true);
        setup->enginePath = folder.Path() + "\\novabridge.exe";
        setup->engineFolder = folder.Path();
        setup->tempFolder = folder / "session";
        setup->clientData.namedScripts.clear();
        setup->clientData.logFile = folder / "update.log";
        setup->clientData.logOverwrite = 1;
    }

    void EnableLog() {
        setup->log.enabled = true;
        ASSERT_TRUE(setup->log.Open(setup->clientData.logFile, true));
    }
    std::string LogText() const { return ReadWholeFile(setup->clientData.logFile); }
    bool LogHas(const std::string& piece) const { return LogText().find(piece) != std::string::npos; }

    void AddScript(const std::string& name, const std::string& text) {
        setup->clientData.namedScripts.push_back(CQBEvent{"", name, text});
    }
    lua_State* L() { return setup->ScriptEngine().State(); }
    std::string Global(const char* name) { return setup->ScriptEngine().GetGlobalString(name); }

    TestFolder folder;
    std::unique_ptr<Session> setup;
};

}  // namespace nb::test

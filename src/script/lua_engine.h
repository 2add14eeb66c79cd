#pragma once
// The script engine: one interpreter for the life of the process, with the
// standard libraries, the action namespaces, and a line hook that drives trace
// mode and stops every script once the session was asked to exit.
#include <string>

#include "script/plugin_loader.h"
#include "session/lua.h"
#include "session/script_host.h"

namespace nb {

class LuaScriptHost : public ScriptHost {
public:
    LuaScriptHost();
    ~LuaScriptHost() override;
    LuaScriptHost(const LuaScriptHost&) = delete;
    LuaScriptHost& operator=(const LuaScriptHost&) = delete;

    lua_State* State() const override { return state_; }
    // Keeps the session and records this engine in the interpreter's registry,
    // where every action finds both (ScriptEngineOf, SessionOf).
    void AttachSession(Session& session) override;
    Session* AttachedSession() const { return session_; }

    int RunScript(const std::string& text) override;
    void ReportScriptError(const std::string& message) override;
    // The line hook is installed only while something needs every line: trace
    // mode, the log mode that records the last line, a script's own
    // Debug.GetTraceMode, or an exit request. Otherwise scripts run at the
    // interpreter's full speed.
    void UpdateLineHook() override;
    // Without the hook the line is read off the stack (kept from the last time
    // it was known when no script runs).
    int CurrentLine(lua_State* L) override;
    void SetModuleSearchPath(const std::string& templates) override;
    [[noreturn]] void RaiseError(lua_State* L, const std::string& text) override;
    void ClearErrorMessages() override;
    void PublishErrorMessages(const std::map<std::int32_t, std::string>& messages) override;

    void SetGlobalString(const char* name, const std::string& value) override;
    void SetGlobalBoolean(const char* name, bool value) override;
    std::string GetGlobalString(const char* name) override;
    int GetGlobalNumber(const char* name) override;
    bool TryGetGlobalBoolean(const char* name, bool* value) override;

    bool traceMode = false;
    int currentLine = 0;
    int lastError = 0;
    PluginLoader plugins;  // no SDK version is demanded of this program's plug-ins

private:
    static void LineHook(lua_State* L, lua_Debug* ar);
    void TraceLine(lua_State* L, lua_Debug* ar, bool trace);

    lua_State* state_ = nullptr;
    Session* session_ = nullptr;
};

// The engine that runs L (a coroutine's state included) and its session;
// null before a session attached itself.
LuaScriptHost* ScriptEngineOf(lua_State* L);
Session* SessionOf(lua_State* L);
// The engine a session runs its scripts in, when that is this host.
LuaScriptHost& ScriptEngineOf(Session& session);

}  // namespace nb

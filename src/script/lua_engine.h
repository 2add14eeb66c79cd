#pragma once
// The script engine: one interpreter for the life of the process, with the
// standard libraries, the action namespaces, and a line hook that drives trace
// mode and stops every script once the session was asked to exit.
#include <string>

#include "script/lua.h"
#include "script/plugin_loader.h"

namespace nb {

// Statuses RunScript reports, in the numbering scripts and logs have always seen.
enum ScriptStatus {
    kScriptOk = 0,
    kScriptRuntimeError = 1,
    kScriptSyntaxError = 3,
    kScriptOutOfMemory = 4,
    kScriptNoSetupData = 999,
};

class CLUAEngine {
public:
    CLUAEngine();
    virtual ~CLUAEngine();
    CLUAEngine(const CLUAEngine&) = delete;
    CLUAEngine& operator=(const CLUAEngine&) = delete;

    lua_State* State() const { return state_; }

    // Runs one composed script text (marker line included). 0 on success, also
    // when the script ended through the silent exit error.
    int RunScript(const std::string& text);

    // Shows one script error (unless _SuppressErrorDialogs is true) and logs it
    // as the project's script-error log mode asks.
    virtual void ReportScriptError(const std::string& message);

    void SetGlobalString(const char* name, const std::string& value);
    void SetGlobalBoolean(const char* name, bool value);
    std::string GetGlobalString(const char* name);
    int GetGlobalNumber(const char* name);
    bool GetGlobalBoolean(const char* name);
    bool TryGetGlobalBoolean(const char* name, bool* value);

    bool traceMode = false;
    int currentLine = 0;
    int lastError = 0;
    CQBLUALoadModule plugins;  // no SDK version is demanded of this program's plug-ins

private:
    static void LineHook(lua_State* L, lua_Debug* ar);
    void TraceLine(lua_State* L, lua_Debug* ar, bool trace);

    lua_State* state_ = nullptr;
};

}  // namespace nb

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

    // The line hook is installed only while something needs every line: trace
    // mode, the log mode that records the last line, a script's own
    // Debug.GetTraceMode, or an exit request. Otherwise scripts run at the
    // interpreter's full speed. Call after changing any of these.
    void UpdateLineHook();

    // The author's number of the line running now in the innermost script
    // function of L (kept from the last time it was known when none runs).
    int CurrentLine(lua_State* L);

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

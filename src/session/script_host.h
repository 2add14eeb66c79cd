#pragma once
// What the session needs of the script host above it: run a script, report a
// script error, the line running now, the line hook, and the interpreter's
// globals. The script layer's interpreter (with the action namespaces)
// implements it; the session owns one and attaches itself to it, so actions
// find their session through the interpreter state they run in. The session
// never touches the interpreter itself: everything goes through here.
#include <cstdint>
#include <map>
#include <string>

struct lua_State;
namespace nb {

class Session;

// Statuses RunScript reports, in the numbering scripts and logs have always seen.
enum ScriptStatus {
    kScriptOk = 0,
    kScriptRuntimeError = 1,
    kScriptSyntaxError = 3,
    kScriptOutOfMemory = 4,
    kScriptNoSession = 999,
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    virtual lua_State* State() const = 0;
    // Called once by the session that owns the host.
    virtual void AttachSession(Session& session) = 0;

    // Runs one composed script text (marker line included). 0 on success, also
    // when the script ended through the silent exit error.
    virtual int RunScript(const std::string& text) = 0;
    // Shows one script error (unless _SuppressErrorDialogs is true) and logs it
    // as the project's script-error log mode asks.
    virtual void ReportScriptError(const std::string& message) = 0;
    // Raises the text as an error in the script running on L; does not return.
    [[noreturn]] virtual void RaiseError(lua_State* L, const std::string& text) = 0;
    // Call after anything changed that decides whether every line is hooked
    // (trace mode, the script-error log mode, an exit request).
    virtual void UpdateLineHook() = 0;
    // The author's number of the line running now in the innermost script
    // function of L.
    virtual int CurrentLine(lua_State* L) = 0;
    // Where require looks for script files (the templates of LUA_PATH).
    virtual void SetModuleSearchPath(const std::string& templates) = 0;

    // The error texts scripts read from _tblErrorMessages, by code. Clear makes
    // it an empty table; Publish writes the texts into it (into a new table
    // when a script left something else there) and keeps the other entries.
    virtual void ClearErrorMessages() = 0;
    virtual void PublishErrorMessages(const std::map<std::int32_t, std::string>& messages) = 0;

    // The interpreter's globals. A global of another type reads as "", 0 or
    // false; TryGetGlobalBoolean is false unless it holds a boolean.
    virtual void SetGlobalString(const char* name, const std::string& value) = 0;
    virtual void SetGlobalBoolean(const char* name, bool value) = 0;
    virtual std::string GetGlobalString(const char* name) = 0;
    virtual int GetGlobalNumber(const char* name) = 0;
    virtual bool TryGetGlobalBoolean(const char* name, bool* value) = 0;
    bool GetGlobalBoolean(const char* name);
};

}  // namespace nb

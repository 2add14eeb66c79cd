/*
 * Owns one Lua state. The constructor opens the base, package, table, io, os, string and math
 * libraries and the action namespaces. AttachSession stores the host's address in the registry, so
 * ScriptEngineOf and SessionOf can find host and session from any lua_State; it must run before
 * RunScript, which otherwise returns kScriptNoSession. RunScript compiles and protected-calls
 * script text, maps Lua status codes to the system's, and sends errors to a dialog and the log
 * through ReportScriptError. A line hook, set by UpdateLineHook only when needed, records the
 * current line, traces lines and stops the script when the session asks to exit.
 */
#include "script/lua_engine.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/project/client_data.h"
#include "core/script/script_text.h"
#include "core/text/strings.h"
#include "script/action_frame.h"
#include "script/actions/namespaces.h"
#include "script/module_search.h"
#include "session/session.h"

namespace nb {

namespace {

// Lua 5.1 numbers a run-time error 2 (and an error in an error handler 5); the
// system has always reported 1 for both. Syntax (3) and memory (4) agree.
int SystemStatus(int luaStatus) {
    switch (luaStatus) {
        case 0: return kScriptOk;
        case LUA_ERRSYNTAX: return kScriptSyntaxError;
        case LUA_ERRMEM: return kScriptOutOfMemory;
        default: return kScriptRuntimeError;
    }
}

void OpenStandardLibraries(lua_State* L) {
    // base (with coroutine), string, math, table, io, os and the loader; no debug library.
    const luaL_Reg libraries[] = {
        {"", luaopen_base},         {LUA_LOADLIBNAME, luaopen_package}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_IOLIBNAME, luaopen_io}, {LUA_OSLIBNAME, luaopen_os},         {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math},
    };
    // Each opener is called through Lua with its library name as the one argument, as
    // luaL_openlibs does in Lua 5.1, with base under the empty name.
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    // Scripts written for the older interpreter call the global loadlib, and
    // their require takes file paths as names.
    lua_getglobal(L, LUA_LOADLIBNAME);
    // package.loadlib is copied to a global of the same name.
    lua_getfield(L, -1, "loadlib");
    lua_setglobal(L, "loadlib");
    // Pops the package table.
    lua_pop(L, 1);
    InstallVerbatimModuleSearcher(L);
}

// The registry key under which the engine records itself: the address of this
// variable, which nothing else can use.
const char kEngineKey = 0;

}  // namespace

LuaScriptHost* ScriptEngineOf(lua_State* L) {
    // Before AttachSession the key is unset, so lua_touserdata on the nil gives nullptr, and
    // callers must allow for that.
    lua_pushlightuserdata(L, const_cast<char*>(&kEngineKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    void* engine = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return static_cast<LuaScriptHost*>(engine);
}

// Dereferences without a check: the session's engine must already be attached.
LuaScriptHost& ScriptEngineOf(Session& session) { return *ScriptEngineOf(session.ScriptEngine().State()); }

Session* SessionOf(lua_State* L) {
    LuaScriptHost* engine = ScriptEngineOf(L);
    return engine ? engine->AttachedSession() : nullptr;
}

LuaScriptHost::LuaScriptHost() {
    state_ = luaL_newstate();
    OpenStandardLibraries(state_);
    // Drops whatever the openers left on the stack, so registration starts from an empty stack.
    lua_settop(state_, 0);
    RegisterAllNamespaces(state_);
    lua_settop(state_, 0);
    plugins.SetState(state_);
}

void LuaScriptHost::AttachSession(Session& session) {
    // Until this runs, RunScript refuses to run and ScriptEngineOf finds nothing.
    session_ = &session;
    lua_pushlightuserdata(state_, const_cast<char*>(&kEngineKey));
    lua_pushlightuserdata(state_, this);
    lua_rawset(state_, LUA_REGISTRYINDEX);
}

void LuaScriptHost::SetModuleSearchPath(const std::string& templates) { nb::SetModuleSearchPath(state_, templates); }

LuaScriptHost::~LuaScriptHost() {
    // The state goes first: plug-in code must stay mapped while it is closed.
    if (state_) lua_close(state_);
    plugins.UnloadAll();
}

int LuaScriptHost::RunScript(const std::string& text) {
    if (!session_) return kScriptNoSession;
    ScriptContext& context = session_->script;
    lua_State* L = state_;
    // runDepth counts nested runs; every path below decrements it again, since nothing returns
    // early.
    ++context.runDepth;
    // Chooses hook or no hook from the settings as they stand at the start of this run.
    UpdateLineHook();
    if (GetTraceModeViaScript(L)) DebugPrintViaScript(L, "\r\n");
    // Clearing it makes TraceLine print the LOCATION header again for the first traced line.
    context.lastLocation.clear();

    int result = kScriptOk;
    // The chunk name is the script text itself, so ar->source in TraceLine carries that text to
    // TraceScriptLine.
    int status = luaL_loadbuffer(L, text.data(), text.size(), text.c_str());
    if (status != 0) {
        const char* message = lua_tostring(L, -1);
        ReportScriptError(message ? message : "");
        lua_pop(L, 1);
        result = SystemStatus(status);
    } else {
        // There is no message handler, so the error value is left on the stack just as it was
        // raised.
        status = lua_pcall(L, 0, 0, 0);
        if (status != 0) {
            // A non-string error value, such as a table, is reported as empty text.
            const char* raw = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
            const std::string message = raw ? raw : "";
            lua_pop(L, 1);
            // Errors that IsNoReportError accepts are dropped: nothing is shown and the result
            // stays kScriptOk.
            if (!IsNoReportError(message)) {
                ReportScriptError(message);
                result = SystemStatus(status);
            }
        }
    }
    --context.runDepth;
    return result;
}

void LuaScriptHost::ReportScriptError(const std::string& message) {
    Session* session = session_;
    if (!session) return;
    const std::string shown = FormatInterpreterError(message, session->script.eventContext);
    bool suppress = false;
    // The dialog is skipped only when the script sets the global _SuppressErrorDialogs to true;
    // the dialog's owner is the main window while that is still a window.
    if (!(TryGetGlobalBoolean("_SuppressErrorDialogs", &suppress) && suppress))
        ::MessageBoxA(session->mainWindow && ::IsWindow(session->mainWindow) ? session->mainWindow : nullptr,
                      shown.c_str(), "Error", MB_OK | MB_ICONWARNING);
    // At kScriptErrorsWithLine the formatted message is logged; at higher modes, the event
    // context, the last traced line and the raw message.
    const int mode = session->clientData.scriptErrorLogMode;
    if (mode == kScriptErrorsWithLine)
        session->log.Write("Script: " + shown, kLogError, -1);
    else if (mode > kScriptErrorsWithLine)
        session->log.Write(Format("Script: %s, %s (%s)", session->script.eventContext.c_str(),
                                session->script.lastTracedLine.c_str(), message.c_str()),
                         kLogError, -1);
}

void LuaScriptHost::UpdateLineHook() {
    Session* session = session_;
    // The hook costs a call on every line, so it is set only when something needs it: an exit
    // request, tracing, per-line text for the error log, or a trace mode that must be read from
    // the script on each line.
    const bool needed = session && (session->exitRequested || traceMode ||
                                  session->clientData.scriptErrorLogMode == kScriptErrorsWithText ||
                                  !BuiltInTraceModeInPlace(state_));
    if (needed)
        lua_sethook(state_, LineHook, LUA_MASKLINE, 0);
    else
        lua_sethook(state_, nullptr, 0, 0);
}

int LuaScriptHost::CurrentLine(lua_State* L) {
    // Without the hook the line is read off the stack when someone asks: the
    // innermost function that is running script code (an action itself is not).
    lua_Debug ar;
    for (int level = 0; lua_getstack(L, level, &ar); ++level) {
        if (lua_getinfo(L, "l", &ar) && ar.currentline > 0) {
            currentLine = ar.currentline - 1;
            break;
        }
    }
    return currentLine;
}

void LuaScriptHost::LineHook(lua_State* L, lua_Debug* ar) {
    if (ar->event != LUA_HOOKLINE) return;
    LuaScriptHost* engine = ScriptEngineOf(L);
    Session* session = engine ? engine->session_ : nullptr;
    if (!session) return;
    // Checked first, so an exit request stops the script at its next line; lua_error unwinds to
    // RunScript's lua_pcall and does not return.
    if (session->exitRequested) {
        lua_pushstring(L, kNoReportError);
        lua_error(L);
        return;
    }
    // Stored on every line, traced or not, so CurrentLine's fallback and TraceLine see it.
    engine->currentLine = ar->currentline - 1;
    // Uses the built-in flag when that mode is in place, otherwise the script's own trace setting,
    // read on every line.
    const bool trace = BuiltInTraceModeInPlace(L) ? engine->traceMode : GetTraceModeViaScript(L);
    if (!trace && session->clientData.scriptErrorLogMode != kScriptErrorsWithText) return;
    engine->TraceLine(L, ar, trace);
}

void LuaScriptHost::TraceLine(lua_State* L, lua_Debug* ar, bool trace) {
    Session* session = session_;
    if (!lua_getinfo(L, "S", ar) || !ar->source) return;
    const TracedLine traced = TraceScriptLine(ar->source, currentLine);
    // The LOCATION header is printed only when the location changes between lines.
    if (traced.location != session->script.lastLocation) {
        session->script.lastLocation = traced.location;
        if (trace) DebugPrintViaScript(L, Format("*** LOCATION: %s\r\n", traced.location.c_str()));
    }
    const std::string line = Format("[%d]: %s\r\n", currentLine, traced.text.c_str());
    if (trace) DebugPrintViaScript(L, line);
    // Kept without its CR LF for the log entry that ReportScriptError writes.
    if (session->clientData.scriptErrorLogMode == kScriptErrorsWithText)
        session->script.lastTracedLine = TrimRightChars(line, "\r\n");
}

}  // namespace nb

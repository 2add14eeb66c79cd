// Debug: the debug window, trace mode and the running script's context.
#include "script/actions/namespaces.h"

#include <cstring>
#include <optional>
#include <string>

#include "script/action_frame.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "ui/dialogs/debug_window.h"

namespace nb {

namespace {

int dbg_ShowWindow(lua_State* L) {
    const bool show = IfBoolean(L, 1).value_or(true);
    SessionOf(L)->debugWindow.Show(show);
    return 0;
}

int dbg_Print(lua_State* L) {
    // The window's text ends at a zero byte: a text is shown up to its first one.
    if (const std::optional<std::string> text = IfString(L, 1)) SessionOf(L)->debugWindow.Append(text->c_str());
    return 0;
}

int dbg_Clear(lua_State* L) {
    SessionOf(L)->debugWindow.Clear();
    return 0;
}

int dbg_GetEventContext(lua_State* L) {
    lua_pushstring(L, SessionOf(L)->script.eventContext.c_str());
    return 1;
}

int dbg_SetTraceMode(lua_State* L) {
    LuaScriptHost& engine = *ScriptEngineOf(L);
    engine.traceMode = OptionalTruth(L, 1, Nil::IsValue, true);
    engine.UpdateLineHook();
    return 0;
}

bool IsTraceModeKey(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING && std::strcmp(lua_tostring(L, index), "GetTraceMode") == 0;
}

// Debug.GetTraceMode is kept outside the table, behind its metatable, so that a
// script assigning a function of its own is noticed at once: the engine then
// runs the line hook and asks that function on every line.
int dbg_index(lua_State* L) {
    if (IsTraceModeKey(L, 2))
        lua_getfield(L, LUA_REGISTRYINDEX, kTraceModeFunctionKey);
    else
        lua_pushnil(L);
    return 1;
}

int dbg_newindex(lua_State* L) {
    lua_settop(L, 3);
    if (!IsTraceModeKey(L, 2)) {
        lua_rawset(L, 1);
        return 0;
    }
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceModeFunctionKey);
    if (Session* session = SessionOf(L)) session->ScriptEngine().UpdateLineHook();
    return 0;
}

int dbg_GetSyntaxErrorString(lua_State* L) {
    const std::string message = IfString(L, 1).value_or("Unknown error.");
    lua_pushstring(L, SessionOf(L)->FormatScriptError(message).c_str());
    return 1;
}

const luaL_Reg kDebugActions[] = {
    {"ShowWindow", dbg_ShowWindow},
    {"Print", dbg_Print},
    {"Clear", dbg_Clear},
    {"GetEventContext", dbg_GetEventContext},
    {"SetTraceMode", dbg_SetTraceMode},
    {"GetTraceMode", DebugGetTraceMode},
    {"GetSyntaxErrorString", dbg_GetSyntaxErrorString},
    {nullptr, nullptr},
};

}  // namespace

// Public so the line hook can tell whether a script replaced it.
int DebugGetTraceMode(lua_State* L) {
    lua_pushboolean(L, ScriptEngineOf(L)->traceMode);
    return 1;
}

const char kDebugTableKey[] = "nb.Debug";
const char kTraceModeFunctionKey[] = "nb.Debug.GetTraceMode";

void RegisterDebugActions(lua_State* L) {
    RegisterNamespace(L, "Debug", kDebugActions);
    lua_getglobal(L, "Debug");
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kDebugTableKey);
    lua_getfield(L, -1, "GetTraceMode");
    lua_setfield(L, LUA_REGISTRYINDEX, kTraceModeFunctionKey);
    lua_pushnil(L);
    lua_setfield(L, -2, "GetTraceMode");
    lua_newtable(L);
    lua_pushcfunction(L, dbg_index);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, dbg_newindex);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

bool BuiltInTraceModeInPlace(lua_State* L) {
    lua_getglobal(L, "Debug");
    lua_getfield(L, LUA_REGISTRYINDEX, kDebugTableKey);
    const bool sameTable = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    if (!sameTable) return false;
    lua_getfield(L, LUA_REGISTRYINDEX, kTraceModeFunctionKey);
    const bool builtIn = lua_tocfunction(L, -1) == DebugGetTraceMode;
    lua_pop(L, 1);
    return builtIn;
}

}  // namespace nb

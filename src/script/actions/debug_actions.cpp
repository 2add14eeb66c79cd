// Debug: the debug window, trace mode and the running script's context.
#include "script/actions/namespaces.h"

#include "project/setup_data.h"
#include "script/action_frame.h"
#include "script/lua_engine.h"

namespace nb {

namespace {

int dbg_ShowWindow(lua_State* L) {
    const bool show = lua_type(L, 1) == LUA_TBOOLEAN ? lua_toboolean(L, 1) != 0 : true;
    CGlobalSetupData::Instance()->debugWindow.Show(show);
    return 0;
}

int dbg_Print(lua_State* L) {
    if (lua_isstring(L, 1)) CGlobalSetupData::Instance()->debugWindow.Append(lua_tostring(L, 1));
    return 0;
}

int dbg_Clear(lua_State* L) {
    CGlobalSetupData::Instance()->debugWindow.Clear();
    return 0;
}

int dbg_GetEventContext(lua_State* L) {
    lua_pushstring(L, CGlobalSetupData::Instance()->script.eventContext.c_str());
    return 1;
}

int dbg_SetTraceMode(lua_State* L) {
    CGlobalSetupData::Instance()->ScriptEngine().traceMode = lua_isnone(L, 1) ? true : lua_toboolean(L, 1) != 0;
    return 0;
}

int dbg_GetSyntaxErrorString(lua_State* L) {
    const std::string message = lua_isstring(L, 1) ? lua_tostring(L, 1) : "Unknown error.";
    lua_pushstring(L, CGlobalSetupData::Instance()->FormatScriptError(message).c_str());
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
    lua_pushboolean(L, CGlobalSetupData::Instance()->ScriptEngine().traceMode);
    return 1;
}

void RegisterDebugActions(lua_State* L) { RegisterNamespace(L, "Debug", kDebugActions); }

}  // namespace nb

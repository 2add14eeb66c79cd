// Application: the actions that end the session or a script, and the
// script-visible last-error code every action reports through.
#include "script/actions/namespaces.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/project/client_data.h"
#include "core/script/script_text.h"
#include "core/text/strings.h"
#include "project/setup_data.h"
#include "script/action_frame.h"
#include "script/lua_engine.h"

namespace nb {

namespace {

[[noreturn]] void RaiseSilently(lua_State* L) {
    lua_pushstring(L, kNoReportError);
    lua_error(L);
    std::abort();
}

int app_Exit(lua_State* L) {
    ResetLastErrorViaScript(L);
    CGlobalSetupData* setup = CGlobalSetupData::Instance();
    if (HasArgument(L, 1) && lua_isnumber(L, 1) && setup) setup->processExitCode = static_cast<int>(lua_tonumber(L, 1));
    if (!setup) return 0;
    setup->explicitExit = true;
    setup->RequestExit();
    RaiseSilently(L);
}

int app_ExitScript(lua_State* L) { RaiseSilently(L); }

int app_GetLastError(lua_State* L) {
    lua_pushnumber(L, CGlobalSetupData::Instance()->ScriptEngine().lastError);
    return 1;
}

int app_SetLastError(lua_State* L) {
    CGlobalSetupData* setup = CGlobalSetupData::Instance();
    CLUAEngine& engine = setup->ScriptEngine();
    const int code = static_cast<int>(GetNumber(L, 1));
    engine.lastError = code;
    if (code == 0) return 0;
    const int mode = setup->clientData.scriptErrorLogMode;
    if (mode == kScriptErrorsWithLine)
        setup->log.Write(Format("Script: %s, Line %d", setup->script.eventContext.c_str(), engine.CurrentLine(L)),
                         kLogError, code);
    else if (mode > kScriptErrorsWithLine)
        setup->log.Write(Format("Script: %s, %s", setup->script.eventContext.c_str(),
                                setup->script.lastTracedLine.c_str()),
                         kLogError, code);
    if (GetTraceModeViaScript(L))
        DebugPrintViaScript(L, Format("TRACE: LastError = %d (\"%s\")\r\n", code, GetErrorMessage(L, code).c_str()));
    return 0;
}

int app_ResetLastError(lua_State* L) {
    CGlobalSetupData::Instance()->ScriptEngine().lastError = 0;
    return 0;
}

const luaL_Reg kApplicationActions[] = {
    {"Exit", app_Exit},
    {"ExitScript", app_ExitScript},
    {"GetLastError", app_GetLastError},
    {"SetLastError", app_SetLastError},
    {"ResetLastError", app_ResetLastError},
    {nullptr, nullptr},
};

}  // namespace

void RegisterApplicationActions(lua_State* L) { RegisterNamespace(L, "Application", kApplicationActions); }

}  // namespace nb

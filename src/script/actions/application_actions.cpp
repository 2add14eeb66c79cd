// Application: the actions that end the session or a script, the
// script-visible last-error code every action reports through, values kept in
// the registry, the main window, waiting, running script files and plug-ins,
// and the update language.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <cstdint>
#include <optional>

#include "core/log/log_line.h"
#include "core/project/client_data.h"
#include "core/project/window_settings.h"
#include "core/script/script_text.h"
#include "core/strings/numbers.h"
#include "core/strings/path_parts.h"
#include "core/text/strings.h"
#include "script/action_frame.h"
#include "script/actions/application_values.h"
#include "script/actions/library_call.h"
#include "script/actions/message_wait.h"
#include "script/actions/script_file_call.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/file_system.h"
#include "ui/screens/screen_controller.h"

namespace nb {

namespace {

// Ends the running script by raising kNoReportError as the error value. lua_error does not return,
// and std::abort is reached only if it did.
[[noreturn]] void RaiseSilently(lua_State* L) {
    lua_pushstring(L, kNoReportError);
    lua_error(L);
    std::abort();
}

int app_Exit(lua_State* L) {
    ResetLastErrorViaScript(L);
    Session* session = SessionOf(L);
    // An exit code that is not a number (nil, boolean or absent) leaves processExitCode as it was;
    // numeric text such as "3.7" is accepted and truncates to 3.
    const std::optional<double> code = IfNumber(L, 1);
    if (code && session) session->processExitCode = TruncateToInt(*code);
    // With no session the action returns normally and the script carries on; with one, it asks for
    // the exit and then stops the script.
    if (!session) return 0;
    session->explicitExit = true;
    session->RequestExit();
    RaiseSilently(L);
}

// Raises without resetting the last error first, so LastError keeps its previous value.
int app_ExitScript(lua_State* L) { RaiseSilently(L); }

int app_GetLastError(lua_State* L) {
    // Reads the engine's field directly, so this reports whatever SetLastError or ResetLastError
    // stored last.
    lua_pushnumber(L, ScriptEngineOf(L)->lastError);
    return 1;
}

int app_SetLastError(lua_State* L) {
    Session* session = SessionOf(L);
    LuaScriptHost& engine = *ScriptEngineOf(L);
    // A non-number reads as 0, which clears the error and logs nothing.
    const int code = GetInteger(L, 1);
    engine.lastError = code;
    if (code == 0) return 0;
    // If the mode equals kScriptErrorsWithLine, the log line names the event context and the
    // current line number. A higher mode logs the last traced line's text instead. A lower mode
    // writes no log line.
    const int mode = session->clientData.scriptErrorLogMode;
    if (mode == kScriptErrorsWithLine)
        session->log.Write(Format("Script: %s, Line %d", session->script.eventContext.c_str(), engine.CurrentLine(L)),
                         kLogError, code);
    else if (mode > kScriptErrorsWithLine)
        session->log.Write(Format("Script: %s, %s", session->script.eventContext.c_str(),
                                session->script.lastTracedLine.c_str()),
                         kLogError, code);
    // The trace line goes through the script's own Debug functions. When _tblErrorMessages has no
    // text for the code, the quotes are empty, for example: TRACE: LastError = 5 ("").
    if (GetTraceModeViaScript(L))
        DebugPrintViaScript(L, Format("TRACE: LastError = %d (\"%s\")\r\n", code, GetErrorMessage(L, code).c_str()));
    return 0;
}

int app_ResetLastError(lua_State* L) {
    ScriptEngineOf(L)->lastError = 0;
    return 0;
}

int app_LoadValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string application = CheckString(L, 1);
    const std::string name = CheckString(L, 2);
    // A missing key or value, or a stored type LoadApplicationValue cannot turn into text, gives
    // nothing here and sets kErrAppLoadValue.
    const std::optional<std::string> value = LoadApplicationValue(application, name);
    SetLastErrorViaScript(L, value ? 0 : err::kErrAppLoadValue);
    // An empty string is pushed on failure too, so a script can tell failure from an empty stored
    // value only through GetLastError.
    PushText(L, value ? *value : std::string());
    return 1;
}

int app_SaveValue(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string application = CheckString(L, 1);
    const std::string name = CheckString(L, 2);
    const std::string value = CheckString(L, 3);
    // The value is always stored as text, under the per-application key built by
    // ApplicationValuesKey.
    SetLastErrorViaScript(L, SaveApplicationValue(application, name, value) ? 0 : err::kErrAppSaveValue);
    return 0;
}

// In the tray mode the tray menu's command does it; with no taskbar button
// and no icon there is nowhere to minimise to; otherwise the window the user
// sees is minimised or restored, and a restored canvas gets the keyboard back.
void ShowMainWindow(lua_State* L, int showCommand) {
    Session* session = SessionOf(L);
    const int mode = session->clientData.windowSettings.trayMode;
    // Returns without touching any window; the action still reports success afterwards.
    if (mode == kTrayModeNoTaskbarButton) return;
    if (mode == kTrayModeIconInTray) {
        if (MainFrame* frame = session->mainFrame) {
            // In tray mode any command other than SW_MINIMIZE is treated as a restore.
            if (showCommand == SW_MINIMIZE) frame->Minimize();
            else frame->Restore();
        }
        return;
    }
    HWND window = session->mainWindow;
    // A missing or destroyed main window is skipped without error.
    if (!window || !::IsWindow(window)) return;
    ::ShowWindow(window, showCommand);
    // The keyboard focus moves only on a restore, and only when running screens with a canvas
    // exist.
    if (showCommand == SW_RESTORE && session->runningScreens && session->runningScreens->Canvas())
        ::SetFocus(session->runningScreens->Canvas());
}

int app_Minimize(lua_State* L) {
    ResetLastErrorViaScript(L);
    ShowMainWindow(L, SW_MINIMIZE);
    // Success is reported even when ShowMainWindow did nothing.
    SetLastErrorViaScript(L, 0);
    return 0;
}

int app_Restore(lua_State* L) {
    ResetLastErrorViaScript(L);
    ShowMainWindow(L, SW_RESTORE);
    SetLastErrorViaScript(L, 0);
    return 0;
}

int app_Sleep(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const int milliseconds = GetInteger(L, 1);
    // Zero or negative values wait 0 ms; for example -5 gives 0 and 2.9 gives 2.
    WaitDroppingInput(milliseconds > 0 ? static_cast<unsigned long>(milliseconds) : 0UL);
    SetLastErrorViaScript(L, 0);
    return 0;
}

int app_GetWndHandle(lua_State* L) {
    ResetLastErrorViaScript(L);
    HWND window = SessionOf(L)->mainWindow;
    if (window && ::IsWindow(window)) {
        SetLastErrorViaScript(L, 0);
        // The handle's numeric value is pushed as a Lua number; with no live window, -1 is pushed
        // together with kErrAppWndHandle.
        lua_pushnumber(L, static_cast<lua_Number>(reinterpret_cast<std::uintptr_t>(window)));
    } else {
        SetLastErrorViaScript(L, err::kErrAppWndHandle);
        lua_pushnumber(L, -1);
    }
    return 1;
}

int app_RunScriptFile(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    // A missing path gives kErrSpecifiedFileNotFound without calling the loader; otherwise the
    // code returned by the "dofile" loader becomes the outcome.
    SetLastErrorViaScript(L, PathExists(path) ? CallScriptLoader(L, "dofile", path) : err::kErrSpecifiedFileNotFound);
    return 0;
}

int app_LoadScript(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    int code = err::kErrSpecifiedFileNotFound;
    if (PathExists(path)) {
        code = CallScriptLoader(L, "require", path);
        // Only kErrFcnRuntimeError triggers the retry with the same path minus its extension; any
        // other code is reported as it is.
        if (code == err::kErrFcnRuntimeError) {
            // require takes module names: try again without the extension.
            PathParts parts = SplitPathParts(path);
            parts.extension.clear();
            code = CallScriptLoader(L, "require", JoinPathParts(parts));
        }
    }
    SetLastErrorViaScript(L, code);
    return 0;
}

int app_LoadActionPlugin(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    int code = err::kErrSpecifiedFileNotFound;
    if (PathExists(path))
        code = ScriptEngineOf(L)->plugins.Load(path) == kPluginLoaded ? 0 : err::kErrGenObjectNotFound;
    SetLastErrorViaScript(L, code);
    return 0;
}

int app_SetUpdateLanguage(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    // Both values are truncated to int, and a non-number reads as 0.
    const int primary = GetInteger(L, 1);
    const int secondary = GetInteger(L, 2);
    SessionOf(L)->SetUpdateLanguage(primary, secondary);
    SetLastErrorViaScript(L, 0);
    return 0;
}

int app_GetUpdateLanguage(lua_State* L) {
    ResetLastErrorViaScript(L);
    const RuntimeLanguageManager& languages = SessionOf(L)->languageManager;
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    // The table's Primary and Secondary fields are read from the language manager's current
    // values.
    lua_pushnumber(L, languages.CurrentPrimary());
    lua_setfield(L, -2, "Primary");
    lua_pushnumber(L, languages.CurrentSublanguage());
    lua_setfield(L, -2, "Secondary");
    return 1;
}

// Each name is the action's script-visible name in the Application table; the nullptr pair ends
// the list for luaL_register.
const luaL_Reg kApplicationActions[] = {
    {"Exit", app_Exit},
    {"ExitScript", app_ExitScript},
    {"LoadValue", app_LoadValue},
    {"SaveValue", app_SaveValue},
    {"Minimize", app_Minimize},
    {"Restore", app_Restore},
    {"Sleep", app_Sleep},
    {"GetWndHandle", app_GetWndHandle},
    {"RunScriptFile", app_RunScriptFile},
    {"LoadScript", app_LoadScript},
    {"LoadActionPlugin", app_LoadActionPlugin},
    {"GetLastError", app_GetLastError},
    {"SetLastError", app_SetLastError},
    {"ResetLastError", app_ResetLastError},
    {"SetUpdateLanguage", app_SetUpdateLanguage},
    {"GetUpdateLanguage", app_GetUpdateLanguage},
    {nullptr, nullptr},
};

}  // namespace

// Registration goes through RegisterNamespace, which leaves the Lua stack as it was.
void RegisterApplicationActions(lua_State* L) { RegisterNamespace(L, "Application", kApplicationActions); }

}  // namespace nb

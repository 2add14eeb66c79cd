// System: processes and the restart of the machine.
#include <windows.h>

#include <map>
#include <string>

#include "core/project/error_codes.h"
#include "core/system/system_codes.h"
#include "script/action_frame.h"
#include "script/actions/system_actions.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/os_version_info.h"
#include "sys/process_list.h"
#include "sys/system_restart.h"

namespace nb {

namespace {

// Process identifiers are 32-bit numbers; anything else names no process.
bool ToProcessId(double value, DWORD& id) {
    // The negated test also rejects NaN, because every comparison with NaN is false; -1 fails,
    // while 3.9 passes and is truncated to 3.
    if (!(value >= 0 && value <= 4294967295.0)) return false;
    id = static_cast<DWORD>(value);
    return true;
}

// There are three outcomes: a listing failure gives nil with kErrSysEnumerateProcesses, an empty
// list gives nil with error 0, and otherwise a table maps each process id to its path.
int sys_EnumerateProcesses(lua_State* L) {
    ResetLastErrorViaScript(L);
    std::map<DWORD, std::string> paths;
    if (ListProcesses(paths) != ProcessListResult::Listed) {
        SetLastErrorViaScript(L, err::kErrSysEnumerateProcesses);
        lua_pushnil(L);
        return 1;
    }
    SetLastErrorViaScript(L, 0);
    if (paths.empty()) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    for (const auto& entry : paths) {
        // Ids are pushed as numbers, so the table is keyed by process id rather than by position.
        lua_pushnumber(L, entry.first);
        lua_pushlstring(L, entry.second.data(), entry.second.size());
        lua_settable(L, -3);
    }
    return 1;
}

int sys_TerminateProcess(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    DWORD id = 0;
    // Starts as the handle error, so an id outside the DWORD range reports the same code as a
    // process that cannot be opened.
    int code = err::kErrSysProcessHandle;
    if (ToProcessId(GetNumber(L, 1), id)) {
        // EndProcess is asked for exit code 0; Refused maps to the access error.
        switch (EndProcess(id, 0)) {
            case TerminateResult::Ended: code = 0; break;
            case TerminateResult::NoHandle: code = err::kErrSysProcessHandle; break;
            case TerminateResult::Refused: code = err::kErrSysAccessProcesses; break;
        }
    }
    SetLastErrorViaScript(L, code);
    lua_pushboolean(L, code == 0 ? 1 : 0);
    return 1;
}

// Asks for the restart until the system takes it or the user gives up.
bool RestartWithRetries(lua_State* L) {
    Session* session = SessionOf(L);
    const bool nt = OsVersionInfo().IsNT();
    while (!RequestSystemRestart(nt)) {
        // The message box gets the main window as its owner only while that window still exists;
        // otherwise it has no owner.
        HWND owner = session && session->mainWindow && ::IsWindow(session->mainWindow) ? session->mainWindow : nullptr;
        // Without a session, the message ids themselves are shown as the text and the caption.
        const std::string text = session ? session->LocalizedText("MSG_ERROR") : "MSG_ERROR";
        const std::string caption = session ? session->LocalizedText("MSG_REBOOT_FAILED") : "MSG_REBOOT_FAILED";
        // Any answer other than Retry, including a failed box, ends the loop with false.
        if (::MessageBoxA(owner, text.c_str(), caption.c_str(), MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return false;
    }
    return true;
}

int sys_Reboot(lua_State* L) {
    ResetLastErrorViaScript(L);
    const bool versionRead = OsVersionInfo().queried;
    // No restart is attempted when the version could not be read; RebootResultCode turns both
    // flags into the script error.
    const bool restarted = versionRead && RestartWithRetries(L);
    SetLastErrorViaScript(L, RebootResultCode(versionRead, restarted));
    // Nothing is returned to the script; the outcome is found only in the last error.
    return 0;
}

const luaL_Reg kSystemProcessActions[] = {
    {"EnumerateProcesses", sys_EnumerateProcesses},
    {"TerminateProcess", sys_TerminateProcess},
    {"Reboot", sys_Reboot},
    {nullptr, nullptr},
};

}  // namespace

void RegisterSystemProcessActions(lua_State* L) { RegisterNamespace(L, "System", kSystemProcessActions); }

}  // namespace nb

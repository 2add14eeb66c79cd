// File: running programs (as this user or another account) and asking the
// shell to open, print or explore documents, folders and addresses.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <string>

#include "core/project/shell_result_codes.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/handle.h"
#include "sys/process_wait.h"
#include "sys/program_run.h"
#include "sys/run_as.h"
#include "sys/shell_open.h"

namespace nb {

namespace {

constexpr int kNormalWindow = 1;          // SW_SHOWNORMAL

// A shell result above 32 is success; anything else becomes its error code.
int ShellCode(long long result) { return result > 32 ? 0 : ShellResultCode(result); }

// "open" first; when the shell refuses it, the target's default action.
int OpenOrDefault(lua_State* L, const std::string& target, const std::string& folder, int windowMode) {
    // The first attempt uses the explicit "open" verb. Any result of 32 or less sends the same
    // target, folder and window mode through a second call with a null verb, and only that second
    // result is turned into a code.
    long long result = ShellOpen(SessionMainWindow(L), "open", target, "", folder, windowMode);
    if (result <= 32) result = ShellOpen(SessionMainWindow(L), nullptr, target, "", folder, windowMode);
    return ShellCode(result);
}

// Takes a folder path, which is expanded, and an optional window mode. The shell's "explore" verb
// is asked once, with no second attempt as in OpenOrDefault.
int file_ExploreFolder(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const int windowMode = OptionalInteger(L, 2, Nil::IsAbsent, kNormalWindow);
    return FinishWithoutResult(L, ShellCode(ShellOpen(SessionMainWindow(L), "explore", path, "", "", windowMode)));
}

int file_Open(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const std::string folder = OptionalString(L, 2, Nil::IsValue);
    const int windowMode = OptionalInteger(L, 3, Nil::IsAbsent, kNormalWindow);
    return FinishWithoutResult(L, OpenOrDefault(L, path, folder, windowMode));
}

int file_OpenEmail(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string address = ExpandedArgument(L, 1);
    const int windowMode = OptionalInteger(L, 2, Nil::IsAbsent, kNormalWindow);
    // The address gets the "mailto:" prefix, so "user@host" goes to the shell as
    // "mailto:user@host". No working folder is given.
    return FinishWithoutResult(L, OpenOrDefault(L, "mailto:" + address, "", windowMode));
}

int file_OpenURL(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string url = ExpandedArgument(L, 1);
    const int windowMode = OptionalInteger(L, 2, Nil::IsAbsent, kNormalWindow);
    // Unlike Open, a URL goes only through the null verb, with no retry.
    return FinishWithoutResult(L, ShellCode(ShellOpen(SessionMainWindow(L), nullptr, url, "", "", windowMode)));
}

int file_Print(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    // Printing always uses the normal window mode, since no mode argument is read.
    return FinishWithoutResult(L, ShellCode(ShellOpen(SessionMainWindow(L), "print", path, "", "", kNormalWindow)));
}

int file_Run(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const std::string arguments = OptionalString(L, 2, Nil::IsValue);
    // Only the path and the folder are expanded; the argument string is passed on as written.
    const std::string folder = Expanded(L, OptionalString(L, 3, Nil::IsValue));
    const int windowMode = OptionalInteger(L, 4, Nil::IsAbsent, kNormalWindow);
    const bool wait = OptionalBoolean(L, 5, Nil::IsValue, false);
    DWORD exitCode = 0;
    // The switch reads the exit code that RunProgram wrote back through its reference argument,
    // which stays 0 unless RunProgram sets it. ElevationRequired gets its own error so a script
    // can tell it from other failures. Failed, and any value not listed, falls through to the
    // general failure after the switch.
    switch (RunProgram(path, arguments, folder, windowMode, wait, exitCode)) {
    case ProgramStart::Started: return FinishWithNumber(L, 0, static_cast<double>(exitCode));
    case ProgramStart::ElevationRequired: return FinishWithNumber(L, err::kErrFileExecutionFailedElevation, 0);
    case ProgramStart::Failed: break;
    }
    return FinishWithNumber(L, err::kErrFileExecutionFailed, 0);
}

struct CreationFlag {
    const char* key;
    DWORD flag;
};
// Keys a script may set in RunAs's tenth argument, each tied to one process creation flag.
constexpr CreationFlag kCreationFlags[] = {
    {"DefaultErrorMode", CREATE_DEFAULT_ERROR_MODE}, {"NewConsole", CREATE_NEW_CONSOLE},
    {"NewProcessGroup", CREATE_NEW_PROCESS_GROUP},   {"SeparateWOWVDM", CREATE_SEPARATE_WOW_VDM},
    {"Suspended", CREATE_SUSPENDED},                 {"UnicodeEnvironment", CREATE_UNICODE_ENVIRONMENT},
};

// Ors together the flag of each listed key whose value in the table is truthy. Keys not in
// kCreationFlags are ignored, and a missing table gives 0. Lua truth counts, so {NewConsole=true,
// Suspended=0} yields CREATE_NEW_CONSOLE | CREATE_SUSPENDED, because 0 is true in Lua.
DWORD CreationFlags(lua_State* L, int index) {
    if (!OptionalTable(L, index, Nil::IsAbsent)) return 0;
    DWORD flags = 0;
    for (const CreationFlag& entry : kCreationFlags) {
        lua_pushstring(L, entry.key);
        // index is a positive stack slot, so the key pushed just above does not shift it.
        lua_gettable(L, index);
        if (lua_toboolean(L, -1)) flags |= entry.flag;
        lua_pop(L, 1);
    }
    return flags;
}

// Writes ErrorCode and ErrorMsg into the script's own table at index, which makes that table an
// out-parameter the caller opts into. A missing or non-table argument is left alone.
void FillErrorInfo(lua_State* L, int index, const RunAsUser& runAs) {
    if (!HasArgument(L, index) || !lua_istable(L, index)) return;
    lua_pushstring(L, "ErrorCode");
    lua_pushnumber(L, static_cast<double>(runAs.errorCode));
    lua_settable(L, index);
    lua_pushstring(L, "ErrorMsg");
    lua_pushstring(L, runAs.errorText.c_str());
    lua_settable(L, index);
}

int file_RunAs(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    // Unlike Run, the path is taken as given, without expansion.
    const std::string path = CheckString(L, 1);
    const std::string arguments = OptionalString(L, 2, Nil::IsAbsent);
    const std::string folder = OptionalString(L, 3, Nil::IsAbsent);
    const int windowMode = OptionalInteger(L, 4, Nil::IsAbsent, kNormalWindow);
    const bool wait = OptionalBoolean(L, 5, Nil::IsAbsent, false);
    const std::string user = OptionalString(L, 6, Nil::IsAbsent);
    const std::string password = OptionalString(L, 7, Nil::IsAbsent);
    const std::string domain = OptionalString(L, 8, Nil::IsAbsent);
    // Logon flags are read as an unsigned 32-bit number only when given; otherwise they are 0.
    const DWORD logonFlags = IsLeftOut(L, 9, Nil::IsAbsent) ? 0 : GetUInt32(L, 9);
    const DWORD creationFlags = CreationFlags(L, 10);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // STARTF_USESHOWWINDOW is what makes the new process honour wShowWindow; without it the window
    // mode argument would have no effect.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowMode);
    PROCESS_INFORMATION process = {};
    RunAsUser runAs;
    const bool started = runAs.Run(user, domain, password, logonFlags, path, arguments, creationFlags, nullptr,
                                   folder, startup, &process);
    // The error details are filled in before the success test, so the script receives them on
    // failure as well as on success.
    FillErrorInfo(L, 11, runAs);
    if (!started) return FinishWithNumber(L, err::kErrFileExecutionFailed, 0);
    // From here on both handles in process are owned and closed when the function returns, whether
    // or not it waits.
    unique_handle processHandle(process.hProcess);
    unique_handle threadHandle(process.hThread);
    // An exit code is reported only when the script asked to wait; otherwise the result is 0.
    const DWORD exitCode = wait ? WaitForProcessPumping(processHandle.get()) : 0;
    return FinishWithNumber(L, 0, static_cast<double>(exitCode));
}

const luaL_Reg kFileRunActions[] = {
    {"ExploreFolder", file_ExploreFolder},
    {"Open", file_Open},
    {"OpenEmail", file_OpenEmail},
    {"OpenURL", file_OpenURL},
    {"Print", file_Print},
    {"Run", file_Run},
    {"RunAs", file_RunAs},
    {nullptr, nullptr},
};

}  // namespace

// Exposes the seven functions of kFileRunActions under "File". The closing null entry marks the
// end of the list, as luaL_Reg tables require.
void RegisterFileRunActions(lua_State* L) { RegisterNamespace(L, "File", kFileRunActions); }

}  // namespace nb

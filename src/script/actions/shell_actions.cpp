// Shell: special folders, shortcuts and shell execution. Registration also
// defines the SHF_* globals, the folder numbers Shell.GetFolder knows.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "core/project/shell_result_codes.h"
#include "core/strings/numbers.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/com_apartment.h"
#include "sys/handle.h"
#include "sys/message_pump.h"
#include "sys/shortcut.h"
#include "sys/special_folders.h"

namespace nb {

namespace {

// Modifier bits for HotKey, which shifts them into the high byte of the hot key word.
constexpr int kHotKeyShift = 1;
constexpr int kHotKeyCtrl = 2;
constexpr int kHotKeyAlt = 4;

// Each name here becomes a Lua global holding its folder number when the namespace is registered,
// so scripts can pass SHF_DESKTOP and similar names to Shell.GetFolder.
const struct {
    const char* name;
    int id;
} kFolderConstants[] = {
    {"SHF_APPLICATIONDATA", kFolderApplicationData},
    {"SHF_APPLICATIONDATA_COMMON", kFolderApplicationDataCommon},
    {"SHF_DESKTOP", kFolderDesktop},
    {"SHF_DESKTOP_COMMON", kFolderDesktopCommon},
    {"SHF_FONTS", kFolderFonts},
    {"SHF_MYDOCUMENTS", kFolderMyDocuments},
    {"SHF_STARTMENU", kFolderStartMenu},
    {"SHF_STARTMENU_COMMON", kFolderStartMenuCommon},
    {"SHF_STARTMENUPROGRAMS", kFolderStartMenuPrograms},
    {"SHF_STARTMENUPROGRAMS_COMMON", kFolderStartMenuProgramsCommon},
    {"SHF_STARTUP", kFolderStartup},
    {"SHF_STARTUP_COMMON", kFolderStartupCommon},
    {"SHF_COMMON_DOCUMENTS", kFolderCommonDocuments},
    {"SHF_MYMUSIC", kFolderMyMusic},
    {"SHF_MYMUSIC_COMMON", kFolderMyMusicCommon},
    {"SHF_MYPICTURES", kFolderMyPictures},
    {"SHF_MYPICTURES_COMMON", kFolderMyPicturesCommon},
    {"SHF_MYVIDEOS", kFolderMyVideos},
    {"SHF_MYVIDEOS_COMMON", kFolderMyVideosCommon},
    {"SHF_PROGRAMFILES", kFolderProgramFiles},
    {"SHF_COMMONFILES", kFolderCommonFiles},
};

// The field counts as on for any value other than nil or false. The pop returns the stack to its
// earlier height, so `table` still points to the same slot on the next call.
bool TableFlag(lua_State* L, int table, const char* key) {
    lua_getfield(L, table, key);
    const bool on = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return on;
}

// {shift, ctrl, alt, keycode}: modifier bits 1, 2, 4 in the high byte, the key
// code in the low byte.
unsigned short HotKey(lua_State* L, int index) {
    // An absent table gives 0, which is no hot key. For {ctrl = true, alt = true, keycode = 65},
    // the modifiers are 2 | 4 = 6 and the result is (6 << 8) | 0x41 = 0x641.
    if (!OptionalTable(L, index, Nil::IsAbsent)) return 0;
    lua_getfield(L, index, "keycode");
    // A missing keycode reads as 0. The mask keeps only the low byte, so 0x141 becomes 0x41.
    const int keyCode = TruncateToInt(lua_tonumber(L, -1)) & 0xFF;
    lua_pop(L, 1);
    const int modifiers = (TableFlag(L, index, "shift") ? kHotKeyShift : 0) |
                          (TableFlag(L, index, "ctrl") ? kHotKeyCtrl : 0) | (TableFlag(L, index, "alt") ? kHotKeyAlt : 0);
    return static_cast<unsigned short>((modifiers << 8) | keyCode);
}

// Waits for the process to end while the session's windows keep working.
DWORD WaitForExitCode(HANDLE process) {
    // A return of WAIT_OBJECT_0 + 1 means window messages arrived, so they are drained and the
    // wait starts again. Any other return, such as the process handle being signalled, ends the
    // loop.
    while (::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        DrainMessageQueue();
    }
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process, &exitCode);
    return exitCode;
}

int shl_CreateShortcut(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    ShortcutRecord record;
    record.folder = ExpandedArgument(L, 1);
    record.name = CheckString(L, 2);
    record.target = ExpandedArgument(L, 3);
    record.arguments = OptionalString(L, 4, Nil::IsValue);
    record.workingFolder = Expanded(L, OptionalString(L, 5, Nil::IsValue));
    record.iconFile = Expanded(L, OptionalString(L, 6, Nil::IsValue));
    // The icon file is checked after expansion, so an empty sixth argument makes the link use the
    // icon of its own target.
    if (record.iconFile.empty()) record.iconFile = record.target;
    record.iconIndex = OptionalInteger(L, 7, Nil::IsAbsent, 0);
    record.showCommand = OptionalInteger(L, 8, Nil::IsAbsent, SW_SHOWNORMAL);
    record.hotKey = HotKey(L, 9);
    record.description = OptionalString(L, 10, Nil::IsAbsent);
    record.extra = OptionalInteger(L, 11, Nil::IsAbsent, 0);
    Shortcut shortcut;
    int code = 0;
    // Each failure maps to its own error code, and Created leaves `code` at 0.
    switch (shortcut.CreateShortcut(record)) {
        case ShortcutResult::Created: break;
        case ShortcutResult::FolderFailed: code = err::kErrShlCreateFolder; break;
        case ShortcutResult::LinkFailed: code = err::kErrShlCreateLink; break;
        case ShortcutResult::PathTooLong: code = err::kErrShlDescriptionTooLong; break;
    }
    SetLastErrorViaScript(L, code);
    return 0;
}

int shl_DeleteShortcut(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string folder = ExpandedArgument(L, 1);
    const std::string name = CheckString(L, 2);
    Shortcut shortcut;
    // Any failed deletion is reported as kErrShlDeleteShortcut.
    SetLastErrorViaScript(L, shortcut.DeleteShortcut(folder, name) ? 0 : err::kErrShlDeleteShortcut);
    return 0;
}

int shl_Execute(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string file = ExpandedArgument(L, 1);
    const std::string verb = OptionalString(L, 2, Nil::IsValue, "open");
    const std::string arguments = OptionalString(L, 3, Nil::IsValue);
    const std::string workingFolder = Expanded(L, OptionalString(L, 4, Nil::IsValue));
    const int windowMode = OptionalInteger(L, 5, Nil::IsAbsent, SW_SHOWNORMAL);
    const bool wait = OptionalBoolean(L, 6, Nil::IsAbsent, false);

    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    // hProcess is filled only when SEE_MASK_NOCLOSEPROCESS is set, so without `wait` the process
    // stays empty below and the call returns 0 at once.
    info.fMask = wait ? SEE_MASK_NOCLOSEPROCESS : 0;
    // The session's main window owns any window the shell shows while it handles the request.
    info.hwnd = SessionMainWindow(L);
    // Empty strings become null pointers. A null verb lets the shell use the file's default verb.
    info.lpVerb = verb.empty() ? nullptr : verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
    info.lpDirectory = workingFolder.empty() ? nullptr : workingFolder.c_str();
    info.nShow = windowMode;
    ComApartment apartment;  // the shell may hand the request to an extension it reaches by COM
    if (!::ShellExecuteExA(&info)) {
        // On failure hInstApp holds the shell's error value, which ShellResultCode turns into this
        // program's code. The script then receives 0.
        SetLastErrorViaScript(L, ShellResultCode(reinterpret_cast<INT_PTR>(info.hInstApp)));
        lua_pushnumber(L, 0);
        return 1;
    }
    // The shell may hand the request to a running program (by DDE, for
    // instance) and start no process; then there is nothing to wait for.
    unique_handle process(info.hProcess);
    // The exit code is returned as a number, and unique_handle closes the process handle when the
    // function returns.
    const DWORD exitCode = process ? WaitForExitCode(process.get()) : 0;
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, static_cast<double>(exitCode));
    return 1;
}

int shl_GetFolder(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    // An absent argument becomes -1, which IsKnownSpecialFolder rejects. A known folder whose path
    // comes back empty is also reported as unknown. The path, empty or not, is always returned.
    const int folderId = OptionalInteger(L, 1, Nil::IsAbsent, -1);
    const std::string path = IsKnownSpecialFolder(folderId) ? SpecialFolderPath(folderId) : std::string();
    SetLastErrorViaScript(L, path.empty() ? err::kErrShlUnknownShellFolder : 0);
    PushText(L, path);
    return 1;
}

const luaL_Reg kShellActions[] = {
    {"CreateShortcut", shl_CreateShortcut},
    {"DeleteShortcut", shl_DeleteShortcut},
    {"Execute", shl_Execute},
    {"GetFolder", shl_GetFolder},
    {nullptr, nullptr},
};

}  // namespace

// The SHF_* globals are set after the namespace, one global per entry in kFolderConstants.
void RegisterShellActions(lua_State* L) {
    RegisterNamespace(L, "Shell", kShellActions);
    for (const auto& constant : kFolderConstants) {
        lua_pushnumber(L, constant.id);
        lua_setglobal(L, constant.name);
    }
}

}  // namespace nb

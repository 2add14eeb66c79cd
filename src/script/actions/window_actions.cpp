// Window: finding and changing top-level windows.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/table_fields.h"
#include "sys/process_list.h"
#include "sys/window_list.h"

namespace nb {

namespace {

// Scripts carry window handles as numbers; the handle's bits are those of a
// signed 32-bit value, widened the way the system widens them.
HWND ToWindow(double value) {
    // NaN and any value outside the combined signed and unsigned 32-bit range give nullptr, which
    // WindowArgument then reports as an invalid handle.
    if (!(value >= -2147483648.0 && value <= 4294967295.0)) return nullptr;
    // Going through int64 and then uint32 keeps the low 32 bits, and int32 reads them as signed:
    // 4294967295 and -1 both become -1, which intptr_t then sign-extends, so either spelling names
    // the same handle.
    const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(bits));
}

// The inverse of ToWindow: the low 32 bits printed as a signed number, so a handle listed as "-1"
// converts back through ToWindow to the same value.
std::string HandleText(HWND window) {
    return std::to_string(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)));
}

// The window named by the first argument, or nullptr after setting 2000.
HWND WindowArgument(lua_State* L, int required) {
    // Every action that takes a window starts here. The error code is cleared, the argument count
    // is checked and argument 1 is converted; a handle that is out of range, zero or no longer a
    // window sets the invalid-handle code.
    ResetLastErrorViaScript(L);
    CheckArgCount(L, required);
    HWND window = ToWindow(GetNumber(L, 1));
    if (window && ::IsWindow(window)) return window;
    SetLastErrorViaScript(L, err::kErrWndInvalidHandle);
    return nullptr;
}

// The code is already set when this runs.
int PushNilResult(lua_State* L) {
    lua_pushnil(L);
    return 1;
}

// Argument 1, true when absent: by default only visible windows are listed.
bool VisibleOnlyArgument(lua_State* L) { return OptionalBoolean(L, 1, Nil::IsAbsent, true); }

// A table from handle text to value, nil when there is no window.
template <typename ValueOf>
int FinishWithWindowTable(lua_State* L, bool visibleOnly, ValueOf valueOf) {
    const auto windows = ListTopLevelWindows(visibleOnly);
    // Success is recorded even when no window is found; an empty list only makes the result nil.
    SetLastErrorViaScript(L, 0);
    if (windows.empty()) return PushNilResult(L);
    lua_newtable(L);
    // Keys are HandleText strings, which ToWindow reads back once they are turned into numbers.
    for (const auto& window : windows) SetStringField(L, HandleText(window.first).c_str(), valueOf(window));
    return 1;
}

int wnd_EnumerateTitles(lua_State* L) {
    ResetLastErrorViaScript(L);
    return FinishWithWindowTable(L, VisibleOnlyArgument(L),
                                 [](const std::pair<HWND, std::string>& window) { return window.second; });
}

int wnd_EnumerateProcesses(lua_State* L) {
    ResetLastErrorViaScript(L);
    return FinishWithWindowTable(L, VisibleOnlyArgument(L), [](const std::pair<HWND, std::string>& window) {
        // Each value is the program path that ProcessProgramPath gives for the id of the process
        // owning the window.
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window.first, &processId);
        return ProcessProgramPath(processId);
    });
}

int wnd_GetPos(lua_State* L) {
    HWND window = WindowArgument(L, 1);
    RECT rect{};
    if (!window) return PushNilResult(L);
    ::GetWindowRect(window, &rect);
    lua_newtable(L);
    // GetWindowRect gives the outer frame in screen coordinates, so X and Y are the window's
    // top-left corner on the screen.
    SetNumberField(L, "X", rect.left);
    SetNumberField(L, "Y", rect.top);
    SetLastErrorViaScript(L, 0);
    return 1;
}

int wnd_GetSize(lua_State* L) {
    HWND window = WindowArgument(L, 1);
    RECT rect{};
    if (!window) return PushNilResult(L);
    ::GetWindowRect(window, &rect);
    lua_newtable(L);
    // Width and height come from the same frame: left 100 and right 740 give a Width of 640.
    SetNumberField(L, "Width", rect.right - rect.left);
    SetNumberField(L, "Height", rect.bottom - rect.top);
    SetLastErrorViaScript(L, 0);
    return 1;
}

int wnd_SetPos(lua_State* L) {
    HWND window = WindowArgument(L, 3);
    // No values are returned here; WindowArgument has already set the error code. Arguments 2 and
    // 3 are X and Y; SWP_NOSIZE makes the zero size ignored and SWP_NOZORDER keeps the stacking
    // order.
    if (!window) return 0;
    ::SetWindowPos(window, nullptr, GetInteger(L, 2), GetInteger(L, 3), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    return FinishWithoutResult(L, 0);
}

int wnd_SetSize(lua_State* L) {
    // Arguments 2 and 3 are width and height; SWP_NOMOVE makes the zero position ignored.
    HWND window = WindowArgument(L, 3);
    if (!window) return 0;
    ::SetWindowPos(window, nullptr, 0, 0, GetInteger(L, 2), GetInteger(L, 3),
                   SWP_NOMOVE | SWP_NOZORDER);
    return FinishWithoutResult(L, 0);
}

// ShowWindow answers whether the window was visible before; for all but
// Show, a window that was not counts as the call's failure.
int ShowState(lua_State* L, int command, int notVisibleCode) {
    HWND window = WindowArgument(L, 1);
    if (!window) return 0;
    // The result describes the window before the change: Hide on a window that is already hidden
    // returns FALSE here and so reports its code.
    const bool wasVisible = ::ShowWindow(window, command) != FALSE;
    return FinishWithoutResult(L, wasVisible ? 0 : notVisibleCode);
}

// Show passes 0, so it succeeds whether or not the window was visible before.
int wnd_Show(lua_State* L) { return ShowState(L, SW_SHOW, 0); }
int wnd_Hide(lua_State* L) { return ShowState(L, SW_HIDE, err::kErrWndHideWindow); }
int wnd_Maximize(lua_State* L) { return ShowState(L, SW_SHOWMAXIMIZED, err::kErrWndMaximizeWindow); }
int wnd_Minimize(lua_State* L) { return ShowState(L, SW_MINIMIZE, err::kErrWndMinimizeWindow); }
int wnd_Restore(lua_State* L) { return ShowState(L, SW_RESTORE, err::kErrWndRestoreWindow); }

int wnd_SetText(lua_State* L) {
    HWND window = WindowArgument(L, 2);
    if (!window) return 0;
    // The text goes through the ANSI call, so it is read in the system code page.
    const std::string text = CheckString(L, 2);
    ::SetWindowTextA(window, text.c_str());
    return FinishWithoutResult(L, 0);
}

int wnd_SetOrder(lua_State* L) {
    HWND window = WindowArgument(L, 2);
    if (!window) return 0;
    // 0 top, 1 bottom, -1 topmost, -2 no longer topmost, or another window.
    HWND insertAfter = ToWindow(GetNumber(L, 2));
    UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    // Only a move to the bottom keeps the window from being activated.
    if (insertAfter == HWND_BOTTOM) flags |= SWP_NOACTIVATE;
    ::SetWindowPos(window, insertAfter, 0, 0, 0, 0, flags);
    return FinishWithoutResult(L, 0);
}

int wnd_Close(lua_State* L) {
    HWND window = WindowArgument(L, 1);
    if (!window) return 0;
    // Argument 2, 0 when absent: 0 asks the window to close and 1 ends the process that owns it;
    // any other value does nothing and still succeeds.
    const int mode = OptionalInteger(L, 2, Nil::IsAbsent, 0);
    // PostMessage returns at once, so the window may still exist when the action finishes, and a
    // window can refuse WM_CLOSE.
    if (mode == 0) {
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    } else if (mode == 1) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        // Ends the whole owning process, not just this window.
        EndProcess(processId, 0);
    }
    return FinishWithoutResult(L, 0);
}

// The names scripts call; the null pair ends the list.
const luaL_Reg kWindowActions[] = {
    {"EnumerateTitles", wnd_EnumerateTitles},
    {"EnumerateProcesses", wnd_EnumerateProcesses},
    {"GetPos", wnd_GetPos},
    {"GetSize", wnd_GetSize},
    {"SetPos", wnd_SetPos},
    {"SetSize", wnd_SetSize},
    {"Show", wnd_Show},
    {"Hide", wnd_Hide},
    {"Maximize", wnd_Maximize},
    {"Minimize", wnd_Minimize},
    {"Restore", wnd_Restore},
    {"SetText", wnd_SetText},
    {"SetOrder", wnd_SetOrder},
    {"Close", wnd_Close},
    {nullptr, nullptr},
};

}  // namespace

void RegisterWindowActions(lua_State* L) { RegisterNamespace(L, "Window", kWindowActions); }

}  // namespace nb

// StatusDlg: the one modeless status dialog, which scripts and the long
// file and transfer actions drive while they work.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>

#include "script/action_frame.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "ui/dialogs/dialog_icon.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

namespace {

// Show compares the icon number with this value before normalising it, so 10 selects kIconStop.
constexpr double kStatusStopIcon = 10;  // the status dialog's other name for the stop icon

// The window the dialog belongs to: the main window of the moment, which is
// the screens' canvas while screens show, so it is read at every call.
HWND CurrentOwner(const SessionWindows& windows) {
    // A main window that has been destroyed also gives nullptr, so the dialog is not created with
    // a dead owner.
    return windows.mainWindow && ::IsWindow(windows.mainWindow) ? windows.mainWindow : nullptr;
}

// The session holds one status dialog, and all of these actions share it.
StatusDialog& Dialog(lua_State* L) { return SessionOf(L)->statusDialog; }

// Creates the dialog hidden when it does not exist yet; sets `code` when it cannot.
bool EnsureDialog(lua_State* L, int code) {
    // The owner is read again on every call, since the main window can change between calls.
    if (Dialog(L).Create(CurrentOwner(*SessionOf(L)))) return true;
    SetLastErrorViaScript(L, code);
    return false;
}

using TextSetter = void (StatusDialog::*)(const std::string&);

// Shared by the three text setters through a member pointer. When the dialog cannot be created,
// the text is dropped and the setter's own error code is left as the last error.
int SetText(lua_State* L, TextSetter setter, int code) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    if (EnsureDialog(L, code)) (Dialog(L).*setter)(text);
    return 0;
}

int sdlg_Show(lua_State* L) {
    ResetLastErrorViaScript(L);
    const double icon = OptionalNumber(L, 1, Nil::IsAbsent, 0);
    const bool cancelled = OptionalBoolean(L, 2, Nil::IsAbsent, false);
    // Every other number, 0 included when the argument is absent, goes through NormaliseIconType.
    const int iconType = icon == kStatusStopIcon ? kIconStop : NormaliseIconType(icon);
    if (!Dialog(L).Show(CurrentOwner(*SessionOf(L)), iconType, cancelled))
        SetLastErrorViaScript(L, err::kErrSdlgShowing);
    return 0;
}

int sdlg_Hide(lua_State* L) {
    ResetLastErrorViaScript(L);
    if (!Dialog(L).Hide()) SetLastErrorViaScript(L, err::kErrSdlgHiding);
    return 0;
}

int sdlg_SetTitle(lua_State* L) { return SetText(L, &StatusDialog::SetTitle, err::kErrSdlgSettingTitle); }
int sdlg_SetStatusText(lua_State* L) {
    return SetText(L, &StatusDialog::SetStatusText, err::kErrSdlgSettingStatusText);
}
int sdlg_SetMessage(lua_State* L) { return SetText(L, &StatusDialog::SetMessage, err::kErrSdlgSettingMessageText); }

// Both bounds are passed on as they are, with no check that low is below high.
int sdlg_SetMeterRange(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const int low = GetInteger(L, 1);
    const int high = GetInteger(L, 2);
    if (EnsureDialog(L, err::kErrSdlgSettingRange)) Dialog(L).SetMeterRange(low, high);
    return 0;
}

int sdlg_SetMeterPos(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const int position = GetInteger(L, 1);
    if (EnsureDialog(L, err::kErrSdlgSettingPosition)) Dialog(L).SetMeterPos(position);
    return 0;
}

int sdlg_GetMeterPos(lua_State* L) {
    ResetLastErrorViaScript(L);
    // Reads the position without creating the dialog.
    lua_pushnumber(L, Dialog(L).MeterPos());
    return 1;
}

int sdlg_ShowCancelButton(lua_State* L) {
    ResetLastErrorViaScript(L);
    const bool show = OptionalBoolean(L, 1, Nil::IsAbsent, true);
    const std::string text = OptionalString(L, 2, Nil::IsAbsent, "Cancel");
    // Unlike the setters, these actions create the dialog without looking at Create's result and
    // set no error code.
    Dialog(L).Create(CurrentOwner(*SessionOf(L)));
    Dialog(L).ShowCancelButton(show, text);
    return 0;
}

int sdlg_ShowProgressMeter(lua_State* L) {
    ResetLastErrorViaScript(L);
    const bool show = OptionalBoolean(L, 1, Nil::IsAbsent, true);
    Dialog(L).Create(CurrentOwner(*SessionOf(L)));
    Dialog(L).ShowMeter(show);
    return 0;
}

int sdlg_IsCancelled(lua_State* L) {
    ResetLastErrorViaScript(L);
    // With no dialog, the result is false and none is created.
    lua_pushboolean(L, Dialog(L).Exists() && Dialog(L).Cancelled());
    return 1;
}

int sdlg_SetCancelled(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const bool cancelled = CheckBoolean(L, 1);
    Dialog(L).Create(CurrentOwner(*SessionOf(L)));
    Dialog(L).SetCancelled(cancelled);
    return 0;
}

int sdlg_SetAutoSize(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const bool on = CheckBoolean(L, 1);
    Dialog(L).Create(CurrentOwner(*SessionOf(L)));
    Dialog(L).SetAutoSize(on);
    return 0;
}

int sdlg_GetAutoSize(lua_State* L) {
    ResetLastErrorViaScript(L);
    // With no dialog, the result is true.
    lua_pushboolean(L, !Dialog(L).Exists() || Dialog(L).AutoSize());
    return 1;
}

const luaL_Reg kStatusDialogActions[] = {
    {"Show", sdlg_Show},
    {"Hide", sdlg_Hide},
    {"SetTitle", sdlg_SetTitle},
    {"SetStatusText", sdlg_SetStatusText},
    {"SetMessage", sdlg_SetMessage},
    {"SetMeterRange", sdlg_SetMeterRange},
    {"SetMeterPos", sdlg_SetMeterPos},
    {"GetMeterPos", sdlg_GetMeterPos},
    {"ShowCancelButton", sdlg_ShowCancelButton},
    {"ShowProgressMeter", sdlg_ShowProgressMeter},
    {"IsCancelled", sdlg_IsCancelled},
    {"SetCancelled", sdlg_SetCancelled},
    {"SetAutoSize", sdlg_SetAutoSize},
    {"GetAutoSize", sdlg_GetAutoSize},
    {nullptr, nullptr},
};

}  // namespace

void RegisterStatusDialogActions(lua_State* L) { RegisterNamespace(L, "StatusDlg", kStatusDialogActions); }

}  // namespace nb

// Screen: showing a screen list and moving through it from event scripts.
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/project/error_codes.h"
#include "core/script/script_text.h"
#include "core/strings/numbers.h"
#include "script/action_frame.h"
#include "script/actions/namespaces.h"
#include "script/actions/table_fields.h"
#include "script/lua_engine.h"
#include "session/session_screen_host.h"
#include "session/session.h"
#include "ui/dialogs/status_dialog.h"
#include "ui/screens/screen_controller.h"

namespace nb {

namespace {

// Navigation ends the calling script without a report. Nothing with a
// destructor may be alive in the frame that calls this.
[[noreturn]] void StopScriptSilently(lua_State* L) {
    lua_pushstring(L, kNoReportError);
    lua_error(L);
    // Never reached, because lua_error does not return; it keeps the function's [[noreturn]]
    // promise.
    std::abort();
}

// Null while no list runs: ShowList sets the pointer only for the time Run takes.
ScreenController* Controller(lua_State* L) { return SessionOf(L)->runningScreens; }

// The screen on display, or null after setting 2820.
ScreenView* CurrentScreen(lua_State* L) {
    ScreenController* controller = Controller(L);
    ScreenView* screen = controller ? controller->Current() : nullptr;
    // Every helper that needs a screen goes through here, so a missing screen leaves the no-screen
    // code for the script.
    if (!screen) SetLastErrorViaScript(L, err::kErrNoScreenDisplayed);
    return screen;
}

int ListCompleteCode(lua_State* L) {
    lua_getglobal(L, "SR_LISTCOMPLETE");
    // The SR_LISTCOMPLETE global, truncated to int, is the end code; it is 10 when the global is
    // not a number.
    const int code = lua_isnumber(L, -1) ? TruncateToInt(lua_tonumber(L, -1)) : 10;
    lua_pop(L, 1);
    return code;
}

// Window handles reach scripts as numbers truncated to int.
int HandleNumber(HWND window) { return static_cast<int>(reinterpret_cast<std::intptr_t>(window)); }

// The application's window comes up (or back) before the list shows over it.
void PrepareMainWindow(Session& session) {
    HWND frame = session.mainWindow;
    // A missing or destroyed main window is left alone.
    if (!frame || !::IsWindow(frame)) return;
    if (::IsWindowVisible(frame)) {
        // A visible but minimized window is restored; a visible normal one is not touched.
        if (::IsIconic(frame)) ::ShowWindow(frame, SW_RESTORE);
    } else if (session.clientData.windowSettings.trayMode == kTrayModeIconInTray && session.mainFrame &&
               !session.mainFrame->Restored()) {
        // Hidden in the tray: come back the way the tray menu brings it, so
        // the tray's own state stays true.
        session.mainFrame->Restore();
    } else {
        ::ShowWindow(frame, SW_SHOW);
    }
}

int ShowList(lua_State* L, const std::string& listName, const std::string& startScreen) {
    Session& session = *SessionOf(L);
    const CScreenListData* list = session.FindScreenList(listName);
    if (!list) {
        SetLastErrorViaScript(L, err::kErrScreenJump);
        return -1;
    }
    // Only one list at a time: runningScreens stays set while a list runs, so a Show from one of
    // its scripts fails.
    if (session.runningScreens) {
        SetLastErrorViaScript(L, err::kErrScreenAlreadyDisplayed);
        return -1;
    }
    // A status dialog a script left would sit over the screens: it goes, and
    // so does one the screens' scripts leave.
    session.statusDialog.Destroy();
    PrepareMainWindow(session);
    SessionScreenHost host(session);
    ScreenController controller(*list, host, session.screenPlacement);
    // controller lives in this frame, and the pointer is cleared right after Run, before
    // controller is destroyed.
    session.runningScreens = &controller;
    // Run's result is what Show returns; -1 marks the two failures above.
    const int result = controller.Run(session.mainWindow, startScreen);
    session.runningScreens = nullptr;
    session.statusDialog.Destroy();
    return result;
}

int screen_Show(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string listName = CheckString(L, 1);
    const std::string startScreen = OptionalString(L, 2, Nil::IsAbsent);
    lua_pushnumber(L, ShowList(L, listName, startScreen));
    return 1;
}

void DoNext(lua_State* L) {
    ScreenController* controller = Controller(L);
    if (!controller) return;
    // Reaching the list's end with a canvas ends the list with the list-complete code.
    if (controller->Next() == kNavigationListEnd && controller->Canvas()) controller->End(ListCompleteCode(L));
}

int screen_Next(lua_State* L) {
    ResetLastErrorViaScript(L);
    // With no running list nothing moves, but the script still stops; the same holds for Back,
    // Previous and End.
    DoNext(L);
    StopScriptSilently(L);
}

int screen_Back(lua_State* L) {
    ResetLastErrorViaScript(L);
    if (ScreenController* controller = Controller(L)) controller->Back();
    StopScriptSilently(L);
}

int screen_Previous(lua_State* L) {
    ResetLastErrorViaScript(L);
    if (ScreenController* controller = Controller(L)) controller->Previous();
    StopScriptSilently(L);
}

// True when the jump happened and the script must stop.
bool DoJump(lua_State* L) {
    // name is a std::string, so it lives in this helper's frame, which has ended before
    // screen_Jump raises the silent stop.
    const std::string name = CheckString(L, 1);
    ScreenController* controller = Controller(L);
    if (!controller || controller->Jump(name, true) != kNavigationDone) {
        SetLastErrorViaScript(L, err::kErrScreenJump);
        return false;
    }
    return true;
}

int screen_Jump(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    // A failed jump leaves the jump error code and lets the script go on.
    if (DoJump(L)) StopScriptSilently(L);
    return 0;
}

int screen_End(lua_State* L) {
    ResetLastErrorViaScript(L);
    if (ScreenController* controller = Controller(L)) controller->End(ListCompleteCode(L));
    StopScriptSilently(L);
}

int screen_Return(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const int code = GetInteger(L, 1);
    ScreenController* controller = Controller(L);
    // Without a running list that has a canvas, Return does nothing and the script continues.
    if (!controller || !controller->Canvas()) return 0;
    controller->End(code);
    StopScriptSilently(L);
}

int screen_GetFocus(lua_State* L) {
    ResetLastErrorViaScript(L);
    int id = -1;
    if (ScreenView* screen = CurrentScreen(L)) {
        // The control is found by the window holding keyboard focus; -1 when no control of this
        // screen has it.
        if (ControlView* view = screen->FindViewByWindow(::GetFocus())) id = view->Id();
    }
    lua_pushnumber(L, id);
    return 1;
}

int screen_SetFocus(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const int id = GetInteger(L, 1);
    if (ScreenView* screen = CurrentScreen(L)) {
        ControlView* view = screen->FindView(id);
        // An unknown id or a control without a window is ignored.
        if (view && view->Window()) {
            // The screen records its focus control before system focus moves, and the default
            // button is updated afterwards.
            screen->SetFocusControl(view->Window());
            ::SetFocus(view->Window());
            screen->UpdateDefaultButton();
        }
    }
    return 0;
}

int screen_GetLocalizedString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string id = CheckString(L, 1);
    std::string text;
    // Without a screen the text stays empty; CurrentScreen has set the no-screen code.
    if (ScreenView* screen = CurrentScreen(L)) text = screen->Record().Language().GetText(id);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int screen_SetLocalizedString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string id = CheckString(L, 1);
    const std::string text = CheckString(L, 2);
    if (ScreenView* screen = CurrentScreen(L)) screen->Record().Language().SetText(id, text);
    return 0;
}

int screen_GetProperties(lua_State* L) {
    ResetLastErrorViaScript(L);
    ScreenView* screen = CurrentScreen(L);
    if (!screen) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    // Controller is not null here, because CurrentScreen found the screen through it.
    SetNumberField(L, "WindowHandle", HandleNumber(Controller(L)->Canvas()));
    SetStringField(L, "ScreenName", screen->Record().name);
    SetNumberField(L, "ScreenType", screen->Record().type);
    // Controls: an array from 1 of tables with Type, CtrlID and WindowHandle, in the screen's
    // control order.
    lua_newtable(L);
    int index = 1;
    for (const auto& view : screen->Controls()) {
        lua_newtable(L);
        SetNumberField(L, "Type", view->Record().type);
        SetNumberField(L, "CtrlID", view->Id());
        SetNumberField(L, "WindowHandle", HandleNumber(view->Window()));
        lua_rawseti(L, -2, index++);
    }
    // The Controls array goes into the outer table, which remains on top as the single result.
    lua_setfield(L, -2, "Controls");
    return 1;
}

int screen_StartTimer(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const double interval = GetNumber(L, 1);
    // Zero, negative and NaN intervals become 0; other values are truncated to an unsigned 32-bit
    // number.
    if (CurrentScreen(L)) Controller(L)->StartTimer(interval > 0 ? TruncateToUInt32(interval) : 0);
    return 0;
}

int screen_StopTimer(lua_State* L) {
    ResetLastErrorViaScript(L);
    if (CurrentScreen(L)) Controller(L)->StopTimer();
    return 0;
}

// Show is the only entry that starts a list; the rest act on the one that is running.
const luaL_Reg kScreenActions[] = {
    {"Next", screen_Next},
    {"Back", screen_Back},
    {"Previous", screen_Previous},
    {"Jump", screen_Jump},
    {"End", screen_End},
    {"Return", screen_Return},
    {"GetFocus", screen_GetFocus},
    {"SetFocus", screen_SetFocus},
    {"GetLocalizedString", screen_GetLocalizedString},
    {"SetLocalizedString", screen_SetLocalizedString},
    {"GetProperties", screen_GetProperties},
    {"StartTimer", screen_StartTimer},
    {"StopTimer", screen_StopTimer},
    {"Show", screen_Show},
    {nullptr, nullptr},
};

}  // namespace

void RegisterScreenActions(lua_State* L) { RegisterNamespace(L, "Screen", kScreenActions); }

}  // namespace nb

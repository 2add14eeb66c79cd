// Dialog: the stock dialogs scripts show outside the screens. Each is modal
// to the main window of the moment (the screens' canvas while they show).
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>
#include <vector>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "ui/application_icon.h"
#include "ui/dialogs/dialog_icon.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/file_browse.h"
#include "ui/dialogs/input_box.h"
#include "ui/dialogs/list_choice_dialog.h"
#include "ui/dialogs/splash_window.h"
#include "ui/dialogs/wait_dialog.h"

namespace nb {

namespace {

// Answer text for a Cancel press. FileBrowse returns it as the only element of its path array.
constexpr char kCancelAnswer[] = "CANCEL";

// Null when there is no session, no main window, or the stored handle no longer names a window.
// The dialogs then have no owner.
HWND CurrentOwner(lua_State* L) {
    const SessionWindows* windows = SessionOf(L);
    return windows && windows->mainWindow && ::IsWindow(windows->mainWindow) ? windows->mainWindow : nullptr;
}

// Values outside 0 to 4294967295 become 0, and so does NaN, because it fails both comparisons.
// Fractions are truncated, so 3.9 becomes 3.
unsigned ToFlags(double value) {
    return value >= 0 && value <= 4294967295.0 ? static_cast<unsigned>(value) : 0;
}

// The text on OK, "CANCEL" on Cancel, an empty text and 1106 when the dialog failed.
int FinishWithAnswer(lua_State* L, DialogAnswer answer, const std::string& text) {
    switch (answer) {
        case DialogAnswer::Ok: return FinishWithText(L, 0, text);
        case DialogAnswer::Cancelled: return FinishWithText(L, 0, kCancelAnswer);
        // Any other answer, such as a failure to show the dialog, falls here.
        default: return FinishWithText(L, err::kErrGenErrorDisplayingDialog, "");
    }
}

int dlg_Message(lua_State* L) {
    // This file resets the last error before checking the arguments, unlike the crypto actions.
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string title = CheckString(L, 1);
    const std::string text = CheckString(L, 2);
    const unsigned buttons = ToFlags(OptionalNumber(L, 3, Nil::IsAbsent, 0));
    const int icon = NormaliseIconType(OptionalNumber(L, 4, Nil::IsAbsent, kIconInformation));
    const unsigned defaultButton = ToFlags(OptionalNumber(L, 5, Nil::IsAbsent, 0));
    // Buttons, icon and default button are ORed into one style word, so a script can also pass
    // combined flags in any of them.
    const int pressed = ::MessageBoxA(CurrentOwner(L), text.c_str(), title.c_str(),
                                      buttons | static_cast<unsigned>(icon) | defaultButton);
    // MessageBoxA returns 0 when it fails. Otherwise the script gets the pressed button's number
    // with code 0.
    return FinishWithNumber(L, pressed == 0 ? err::kErrGenErrorDisplayingDialog : 0, pressed);
}

// Shared by Input and PasswordInput: the entered text on OK, "CANCEL" on Cancel, or the failure
// code.
int RunInput(lua_State* L, InputBoxRequest request) {
    std::string text;
    const DialogAnswer answer = InputBox(std::move(request)).Run(CurrentOwner(L), text);
    return FinishWithAnswer(L, answer, text);
}

int dlg_Input(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    InputBoxRequest request;
    request.title = CheckString(L, 1);
    request.prompt = CheckString(L, 2);
    request.defaultText = OptionalString(L, 3, Nil::IsAbsent, "");
    request.iconType = NormaliseIconType(OptionalNumber(L, 4, Nil::IsAbsent, kIconNone));
    request.mode = InputMode::Plain;
    return RunInput(L, std::move(request));
}

int dlg_PasswordInput(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    InputBoxRequest request;
    request.title = CheckString(L, 1);
    request.prompt = CheckString(L, 2);
    // The password box takes no default text, so its third argument is the icon, which defaults to
    // the question icon.
    request.iconType = NormaliseIconType(OptionalNumber(L, 3, Nil::IsAbsent, kIconQuestion));
    request.mode = InputMode::Password;
    return RunInput(L, std::move(request));
}

// Unlike the other inputs, Cancel gives nil with code 0 rather than "CANCEL". OK gives a table
// with the Displayed and Data texts.
int dlg_MaskedInput(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    InputBoxRequest request;
    request.title = CheckString(L, 1);
    request.prompt = CheckString(L, 2);
    request.mask = CheckString(L, 3);
    request.defaultText = OptionalString(L, 4, Nil::IsAbsent, "");
    request.iconType = NormaliseIconType(OptionalNumber(L, 5, Nil::IsAbsent, kIconNone));
    const std::string symbol = OptionalString(L, 6, Nil::IsAbsent, " ");
    // An empty symbol becomes a space. A longer one contributes only its first character.
    request.promptSymbol = symbol.empty() ? ' ' : symbol[0];
    request.mode = InputMode::Masked;
    std::string displayed, data;
    switch (InputBox(std::move(request)).Run(CurrentOwner(L), displayed, &data)) {
        case DialogAnswer::Ok: break;
        case DialogAnswer::Cancelled: return FinishWithNil(L, 0);
        default: return FinishWithNil(L, err::kErrGenErrorDisplayingDialog);
    }
    lua_newtable(L);
    lua_pushlstring(L, displayed.data(), displayed.size());
    lua_setfield(L, -2, "Displayed");
    lua_pushlstring(L, data.data(), data.size());
    lua_setfield(L, -2, "Data");
    return 1;
}

int dlg_ComboBox(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 4);
    ListChoiceRequest request;
    request.title = CheckString(L, 1);
    request.prompt = CheckString(L, 2);
    CheckTable(L, 3);
    request.defaultText = CheckString(L, 4);
    request.sorted = OptionalBoolean(L, 5, Nil::IsAbsent, false);
    request.editable = OptionalBoolean(L, 6, Nil::IsAbsent, false);
    request.iconType = NormaliseIconType(OptionalNumber(L, 7, Nil::IsAbsent, kIconQuestion));
    lua_pushnil(L);
    // lua_next walks the table in no set order, so the items arrive in that order unless sorted is
    // set.
    while (lua_next(L, 3) != 0) {
        // A copy, so that lua_tolstring cannot turn a number key into a text under lua_next.
        lua_pushvalue(L, -1);
        size_t length = 0;
        const char* item = lua_tolstring(L, -1, &length);
        // Values that are neither strings nor numbers give null and are skipped. The length keeps
        // any embedded zero bytes.
        if (item) request.items.emplace_back(item, length);
        // Pops the copy and the value, leaving the key for the next lua_next.
        lua_pop(L, 2);
    }
    std::string text;
    const DialogAnswer answer = ListChoiceDialog(std::move(request)).Run(CurrentOwner(L), text);
    return FinishWithAnswer(L, answer, text);
}

// Pushes a 1-based array of the paths in their order.
void PushPathArray(lua_State* L, const std::vector<std::string>& paths) {
    lua_newtable(L);
    int index = 1;
    for (const std::string& path : paths) {
        lua_pushlstring(L, path.data(), path.size());
        lua_rawseti(L, -2, index++);
    }
}

int dlg_FileBrowse(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    FileBrowseRequest request;
    request.open = CheckBoolean(L, 1);
    request.title = CheckString(L, 2);
    request.folder = ExpandedArgument(L, 3);
    request.filter = OptionalString(L, 4, Nil::IsAbsent, "All Files (*.*)|*.*|");
    request.defaultFile = OptionalString(L, 5, Nil::IsAbsent, "");
    request.defaultExtension = OptionalString(L, 6, Nil::IsAbsent, "");
    request.multiple = OptionalBoolean(L, 7, Nil::IsAbsent, false);
    // The eighth argument asks for the existing path the chooser requires
    // anyway: it is only checked.
    OptionalBoolean(L, 8, Nil::IsAbsent, false);
    std::vector<std::string> paths;
    switch (RunFileBrowse(CurrentOwner(L), request, paths)) {
        case DialogAnswer::Ok: break;
        // A Cancel press gives the one-element array {"CANCEL"}, not nil.
        case DialogAnswer::Cancelled: paths = {kCancelAnswer}; break;
        default: return FinishWithNil(L, err::kErrGenErrorDisplayingDialog);
    }
    PushPathArray(L, paths);
    return 1;
}

int dlg_FolderBrowse(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string title = CheckString(L, 1);
    std::string folder = ExpandedArgument(L, 2);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    folder += '\\';
    std::string chosen;
    return FinishWithAnswer(L, RunFolderBrowse(CurrentOwner(L), title, folder, chosen), chosen);
}

int dlg_TimedMessage(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    const std::string title = CheckString(L, 1);
    const std::string text = CheckString(L, 2);
    const double milliseconds = GetNumber(L, 3);
    const int icon = NormaliseIconType(OptionalNumber(L, 4, Nil::IsAbsent, kIconNone));
    // Non-positive, NaN and too-large durations become 0. Fractions of a millisecond are
    // truncated.
    const DWORD wait = milliseconds > 0 && milliseconds < 4294967295.0 ? static_cast<DWORD>(milliseconds) : 0;
    // On failure only the last error is set: the action returns no values either way.
    if (!WaitDialog::ShowFor(CurrentOwner(L), title, text, icon, wait))
        SetLastErrorViaScript(L, err::kErrGenErrorDisplayingDialog);
    return 0;
}

int dlg_SplashImage(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    SplashRequest request;
    request.imagePath = ExpandedArgument(L, 1);
    const double seconds = GetNumber(L, 2);
    // Seconds are truncated to an int. Anything not strictly between 0 and 2147483, NaN included,
    // becomes 0.
    request.seconds = seconds > 0 && seconds < 2147483.0 ? static_cast<int>(seconds) : 0;
    request.closeOnClick = OptionalBoolean(L, 3, Nil::IsAbsent, false);
    HWND owner = CurrentOwner(L);
    // The splash takes the owner window's caption as its title, or an empty title when there is no
    // owner.
    request.title = owner ? WindowText(owner) : std::string();
    request.icon = LoadApplicationIcon();
    // Each failure sets its own code. Shown leaves the error reset at the start.
    switch (ShowSplash(owner, request)) {
        case SplashResult::Shown: break;
        case SplashResult::ImageNotLoaded: SetLastErrorViaScript(L, err::kErrSpecifiedFileNotFound); break;
        case SplashResult::ClassNotRegistered: SetLastErrorViaScript(L, err::kErrDlgRegisterCreateSplash); break;
        case SplashResult::WindowNotCreated: SetLastErrorViaScript(L, err::kErrDlgCreateImage); break;
    }
    return 0;
}

const luaL_Reg kDialogActions[] = {
    {"Message", dlg_Message},
    {"Input", dlg_Input},
    {"PasswordInput", dlg_PasswordInput},
    {"MaskedInput", dlg_MaskedInput},
    {"ComboBox", dlg_ComboBox},
    {"FileBrowse", dlg_FileBrowse},
    {"FolderBrowse", dlg_FolderBrowse},
    {"TimedMessage", dlg_TimedMessage},
    {"SplashImage", dlg_SplashImage},
    {nullptr, nullptr},
};

}  // namespace

// The actions become fields of the global table "Dialog".
void RegisterDialogActions(lua_State* L) { RegisterNamespace(L, "Dialog", kDialogActions); }

}  // namespace nb

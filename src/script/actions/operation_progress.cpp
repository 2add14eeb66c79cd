/*
 * Engines report progress through one COperationProgress, which either calls a script callback or
 * drives the global StatusDlg table's functions while the status dialog is up. Invoke is the
 * single path for callbacks: it runs the function in protected mode, reports script errors and
 * sorts the result into four outcomes, which Continue and Ask turn into a yes or no for the
 * engine. The code field and nonBooleanAnswer build up across calls, so the action reads them
 * after the engine returns. Calling StatusDialogShown before the Show methods clears a cancel left
 * from earlier.
 */
#include "script/actions/operation_progress.h"

#include "core/project/error_codes.h"
#include "core/script/script_text.h"
#include "core/strings/path_abbreviation.h"
#include "script/action_frame.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

namespace {

// Widths passed to AbbreviatePath: this one for the To and From lines of ShowTransfer, the next
// for the folder in ShowSearching.
constexpr long long kStatusPathWidth = 45;
constexpr long long kSearchPathWidth = 47;

}  // namespace

CallbackArgument ReadCallbackArgument(lua_State* L, int index) {
    if (IsLeftOut(L, index, Nil::IsValue)) return CallbackArgument::Absent;
    return lua_isfunction(L, index) ? CallbackArgument::Function : CallbackArgument::NotAFunction;
}

std::string LocalizedOr(lua_State* L, const char* id, const char* fallback) {
    Session* setup = SessionOf(L);
    const std::string text = setup ? setup->LocalizedText(id) : std::string(id);
    // An empty text, or the id echoed back, counts as a missing message; without a session the id
    // itself is the text, so the fallback is used then too.
    return text.empty() || text == id ? std::string(fallback) : text;
}

COperationProgress::COperationProgress(lua_State* L, std::string title, int stopCode)
    : L_(L), title_(std::move(title)), stopCode_(stopCode) {}

COperationProgress::Outcome COperationProgress::Invoke(int index, int args) {
    lua_pushvalue(L_, index);
    // Moves the copied function below the argument values: with args 2 the stack ... a b f becomes
    // ... f a b, the layout lua_pcall needs.
    lua_insert(L_, -(args + 1));
    if (lua_pcall(L_, args, 1, 0) != 0) {
        const std::string message = lua_type(L_, -1) == LUA_TSTRING ? lua_tostring(L_, -1) : "";
        lua_pop(L_, 1);
        Session* setup = SessionOf(L_);
        // Messages IsNoReportError accepts are not reported, yet the call still counts as failed;
        // a non-string error value gives an empty message.
        if (setup && !IsNoReportError(message)) setup->ScriptEngine().ReportScriptError(message);
        code = err::kErrCallBackFunctionGeneratedError;
        return Outcome::Failed;
    }
    // The type is read before the pop because lua_toboolean alone would take any value other than
    // nil or false as true.
    const int type = lua_type(L_, -1);
    const bool answer = lua_toboolean(L_, -1) != 0;
    lua_pop(L_, 1);
    if (type != LUA_TBOOLEAN) {
        nonBooleanAnswer = true;
        return Outcome::NotBoolean;
    }
    return answer ? Outcome::True : Outcome::False;
}

bool COperationProgress::Continue(int index, int args) {
    switch (Invoke(index, args)) {
        case Outcome::True: return true;
        // Only a plain false records the stop code; a failed call has already set its own code,
        // and a non-boolean answer leaves code unchanged.
        case Outcome::False: code = stopCode_; return false;
        default: return false;
    }
}

bool COperationProgress::Ask(int index, int args, bool& answer) {
    const Outcome outcome = Invoke(index, args);
    answer = outcome == Outcome::True;
    return outcome == Outcome::True || outcome == Outcome::False;
}

void COperationProgress::RaiseIfNonBooleanAnswer() {
    if (!nonBooleanAnswer) return;
    // The argument check raises "Argument -1 must be of type boolean.".
    lua_pushnil(L_);
    CheckBoolean(L_, -1);
}

bool COperationProgress::StatusDialogShown() {
    Session* setup = SessionOf(L_);
    if (!setup || !setup->statusDialogShown) return false;
    // A cancel left over from an earlier operation must not stop this one.
    if (!reportedToStatusDialog_) {
        // Clearing happens once per COperationProgress, so a cancel pressed during this operation
        // still counts on later checks.
        reportedToStatusDialog_ = true;
        setup->statusDialog.SetCancelled(false);
    }
    return true;
}

void COperationProgress::CallStatusDialog(const char* function, const std::string* text, const int* number,
                                          bool* answer) {
    // Saved so that every path leaves the stack as it found it, whether the table or function is
    // missing or the call failed.
    const int top = lua_gettop(L_);
    lua_getglobal(L_, "StatusDlg");
    if (lua_istable(L_, -1)) {
        lua_getfield(L_, -1, function);
        if (lua_isfunction(L_, -1)) {
            int args = 0;
            if (text) {
                lua_pushlstring(L_, text->data(), text->size());
                ++args;
            }
            if (number) {
                lua_pushnumber(L_, *number);
                ++args;
            }
            // The dialog is a courtesy: a failing call is not the operation's failure.
            if (lua_pcall(L_, args, 1, 0) == 0 && answer)
                *answer = lua_type(L_, -1) == LUA_TBOOLEAN && lua_toboolean(L_, -1);
        }
    }
    // Drops the StatusDlg table and the function's result or error value. `answer` is written only
    // after a successful call; a non-boolean result reads as false.
    lua_settop(L_, top);
}

bool COperationProgress::StatusDialogCancelled() {
    // Starts false, so a missing IsCancelled function or a failed call reads as not cancelled.
    bool cancelled = false;
    CallStatusDialog("IsCancelled", nullptr, nullptr, &cancelled);
    // A cancel records the stop code just as a false callback answer does.
    if (cancelled) code = stopCode_;
    return cancelled;
}

bool COperationProgress::ShowTransfer(const std::string& from, const std::string& to, int percent) {
    // The cancel question comes last, after the title, texts and meter are set.
    CallStatusDialog("SetTitle", &title_, nullptr, nullptr);
    const std::string toLine = LocalizedOr(L_, "MSG_TO_CAP", "To") + ": " + AbbreviatePath(to, kStatusPathWidth);
    CallStatusDialog("SetStatusText", &toLine, nullptr, nullptr);
    const std::string fromLine = LocalizedOr(L_, "MSG_FROM_CAP", "From") + ": " + AbbreviatePath(from, kStatusPathWidth);
    CallStatusDialog("SetMessage", &fromLine, nullptr, nullptr);
    CallStatusDialog("SetMeterPos", nullptr, &percent, nullptr);
    return !StatusDialogCancelled();
}

bool COperationProgress::ShowDeleting(const std::string& path, int percent) {
    CallStatusDialog("SetTitle", &title_, nullptr, nullptr);
    // The path goes to the dialog unabbreviated, and ShowSearching sets no meter.
    CallStatusDialog("SetMessage", &path, nullptr, nullptr);
    CallStatusDialog("SetMeterPos", nullptr, &percent, nullptr);
    return !StatusDialogCancelled();
}

bool COperationProgress::ShowSearching(const std::string& folder) {
    CallStatusDialog("SetTitle", &title_, nullptr, nullptr);
    const std::string shown = AbbreviatePath(folder, kSearchPathWidth);
    CallStatusDialog("SetMessage", &shown, nullptr, nullptr);
    return !StatusDialogCancelled();
}

}  // namespace nb

/*
 * Turns transfer progress events into calls to a script callback or to the script's StatusDlg
 * functions, and stops the transfer when either of them asks or the session is exiting.
 * ActionTransferProgress holds what both progress kinds share: the interpreter, the callback's
 * stack slot, the server and file names set by OnSource, the error code left for the action, and
 * the cancelled flag. ActionDownloadProgress reports byte counts, rate and time left, while
 * ActionSizeProgress reports only status messages. A given callback takes precedence, and the
 * status dialog is used only when no callback was given and the dialog is shown. Texts are
 * localized through the session, with English fallbacks.
 */
#include "script/actions/transfer_progress.h"

#include <windows.h>

#include <utility>

#include "core/project/error_codes.h"
#include "core/script/script_text.h"
#include "core/strings/progress_texts.h"
#include "core/text/strings.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/message_pump.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

std::string TransferText(lua_State* L, const char* english, const char* id) {
    Session* setup = SessionOf(L);
    if (!setup) return english;
    const std::string text = setup->LocalizedText(id);
    // The English text is used when there is no session, when the translation is empty, or when it
    // equals the id; so an id MSG_FROM that comes back as MSG_FROM gives from.
    return text.empty() || text == id ? english : text;
}

std::string TransferSizeText(lua_State* L, uint64_t done, uint64_t total) {
    // Unit words are localized here, so SizeProgressText only combines the numbers with the given
    // words.
    const SizeUnitWords words{TransferText(L, "bytes", "MSG_SIZE_BYTES"), TransferText(L, "KB", "MSG_SIZE_KILOBYTES"),
                              TransferText(L, "MB", "MSG_SIZE_MEGABYTES")};
    return SizeProgressText(done, total, words);
}

ActionTransferProgress::ActionTransferProgress(lua_State* L, int callbackIndex)
    : callbackGiven(callbackIndex != 0), state(L), callbackIndex_(callbackIndex) {}

void ActionTransferProgress::OnSource(const std::string& server, const std::string& file) {
    serverName = server;
    remoteFileName = file;
}

bool ActionTransferProgress::AbortRequested() const {
    Session* setup = SessionOf(state);
    // Reads the session's exit request on every check, so an exit raised while messages were
    // pumped is seen at the next check.
    return setup && setup->exitRequested;
}

bool ActionTransferProgress::ReportsToStatusDialog() {
    Session* setup = SessionOf(state);
    if (!setup || !setup->statusDialogShown) return false;
    // The dialog's cancelled state is cleared once, on the first report, so an earlier cancel does
    // not stop this transfer at once.
    if (!reportedToStatusDialog_) {
        reportedToStatusDialog_ = true;
        setup->statusDialog.SetCancelled(false);
    }
    return true;
}

bool ActionTransferProgress::CallCallback(int args) {
    lua_State* L = state;
    // Expects `args` values to be pushed already; when the function is missing, they are popped
    // together with the copy, leaving the stack as it was before they were pushed.
    lua_pushvalue(L, callbackIndex_);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, args + 1);
        callbackError = err::kErrCallBackFunctionNotFound;
        return false;
    }
    // Moves the function beneath its arguments, as lua_pcall needs.
    lua_insert(L, -(args + 1));
    if (lua_pcall(L, args, 1, 0) != 0) {
        const std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        Session* setup = SessionOf(L);
        // A script error is reported through the engine unless IsNoReportError matches its
        // message, and either way it becomes kErrCallBackFunctionGeneratedError.
        if (setup && !IsNoReportError(message)) setup->ScriptEngine().ReportScriptError(message);
        callbackError = err::kErrCallBackFunctionGeneratedError;
        return false;
    }
    // Only an explicit false stops the transfer; nil, true or any other return value lets it
    // continue.
    const bool stop = lua_type(L, -1) == LUA_TBOOLEAN && !lua_toboolean(L, -1);
    lua_pop(L, 1);
    if (stop) callbackError = err::kErrUserAbortedOperation;
    return !stop;
}

// Consumes `args` values and always leaves exactly one result, which every caller pops; the result
// is nil when StatusDlg or the function is missing or when the call raised an error.
void ActionTransferProgress::CallStatusDialog(const char* name, int args) {
    lua_State* L = state;
    lua_getglobal(L, "StatusDlg");
    if (lua_istable(L, -1)) lua_getfield(L, -1, name); else lua_pushnil(L);
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, args + 1);
        lua_pushnil(L);
        return;
    }
    lua_insert(L, -(args + 1));
    if (lua_pcall(L, args, 1, 0) != 0) {
        const std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        Session* setup = SessionOf(L);
        if (setup && !IsNoReportError(message)) setup->ScriptEngine().ReportScriptError(message);
        lua_pushnil(L);
    }
}

bool ActionTransferProgress::StatusDialogCancelled() {
    CallStatusDialog("IsCancelled", 0);
    // Any truthy answer counts as a cancel and records kErrUserAbortedOperation.
    const bool cancel = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    if (cancel) callbackError = err::kErrUserAbortedOperation;
    return cancel;
}

bool ActionTransferProgress::ShowInStatusDialog(const std::string& title, const std::string& statusText,
                                                const std::string& message, lua_Number meterPosition) {
    lua_State* L = state;
    const std::pair<const char*, const std::string*> texts[] = {
        {"SetTitle", &title}, {"SetStatusText", &statusText}, {"SetMessage", &message}};
    // Title, status text and message go through one call each, in that order, with each result
    // popped; the meter comes last, followed by the cancel check.
    for (const auto& [function, text] : texts) {
        PushText(L, *text);
        CallStatusDialog(function, 1);
        lua_pop(L, 1);
    }
    lua_pushnumber(L, meterPosition);
    CallStatusDialog("SetMeterPos", 1);
    lua_pop(L, 1);
    return !StatusDialogCancelled();
}

int ActionDownloadProgress::OnProgress(uint64_t total, uint64_t done, double rate, int secondsLeft,
                                       const std::string& timeLeftText, const std::string& statusMessageId) {
    lua_State* L = state;
    if (!L) return 1;
    // Whole percent of the total, truncated: 250 of 1000 gives 25 and 999 of 1000 gives 99; a zero
    // total gives 0 instead of dividing by zero.
    const uint64_t percent = total != 0 ? static_cast<uint64_t>(static_cast<double>(done) / total * 100) : 0;
    // Keeps the status dialog and the main window answering during a transfer.
    PumpWaitingMessages();
    // A pending exit marks the transfer cancelled before any report is made.
    if (AbortRequested()) {
        cancelled = true;
        return 1;
    }
    const std::string status =
        statusMessageId.empty() ? std::string() : TransferText(state, statusMessageId.c_str(), statusMessageId.c_str());
    bool keepGoing = true;
    if (callbackGiven) {
        // The callback receives, in order: bytes done, total bytes, rate, seconds left, the
        // time-left text and the status.
        lua_pushnumber(L, static_cast<lua_Number>(done));
        lua_pushnumber(L, static_cast<lua_Number>(total));
        lua_pushnumber(L, rate);
        lua_pushnumber(L, secondsLeft);
        PushText(L, timeLeftText);
        PushText(L, status);
        keepGoing = CallCallback(6);
    } else if (ReportsToStatusDialog()) {
        // The message is the status when one was given; otherwise it is the localized time-left
        // line followed by the size progress text.
        keepGoing = ShowInStatusDialog(
            TransferText(state, "Downloading", "MSG_DOWNLOADING"),
            Format("%s %s %s %s (%0.2f %s)", TransferText(state, "Saving", "MSG_SAVING").c_str(), remoteFileName.c_str(),
                   TransferText(state, "from", "MSG_FROM").c_str(), serverName.c_str(), rate,
                   TransferText(state, "KB/Sec", "MSG_KB_PER_SEC").c_str()),
            !status.empty() ? status
                            : TransferText(state, "Estimated time left", "MSG_ESTIMATED_TIME_LEFT") + " " + timeLeftText +
                                  " (" + TransferSizeText(state, done, total) + ")",
            static_cast<lua_Number>(percent));
    }
    // Checked again because an exit may have been requested during the report; either stop reason
    // returns 0.
    if (AbortRequested() || !keepGoing) {
        cancelled = true;
        return 0;
    }
    return 1;
}

int ActionSizeProgress::OnProgress(uint64_t, uint64_t, double, int, const std::string&,
                                   const std::string& statusMessageId) {
    lua_State* L = state;
    // Only events that carry a status id are reported; the size and rate values are ignored.
    if (!L || statusMessageId.empty()) return 1;
    if (AbortRequested()) {
        cancelled = true;
        return 1;
    }
    const std::string status = TransferText(state, statusMessageId.c_str(), statusMessageId.c_str());
    bool keepGoing = true;
    if (callbackGiven) {
        PushText(L, status);
        keepGoing = CallCallback(1);
    } else if (ReportsToStatusDialog()) {
        // The meter stays at 0, since no byte counts are used here.
        keepGoing = ShowInStatusDialog(TransferText(state, "Querying Internet", "MSG_QUERYING_INTERNET"),
                                       Format("%s %s %s %s", TransferText(state, "Reading", "MSG_READING").c_str(),
                                              remoteFileName.c_str(), TransferText(state, "from", "MSG_FROM").c_str(),
                                              serverName.c_str()),
                                       status, 0);
    }
    if (AbortRequested() || !keepGoing) {
        cancelled = true;
        return 0;
    }
    return 1;
}

}  // namespace nb

/*
 * Reports a server file download's progress to the script. Each OnProgress report first pumps
 * waiting window messages and returns 0 at once when the session asks to exit. Otherwise it goes
 * to the script's progress function when the constructor stored one in the registry, else to the
 * StatusDlg script functions while the status dialog is shown. Both paths return 1 to go on and 0
 * to stop, and leave the reason in callbackError. remoteFileName, serverName and updateInfo are
 * read at each report, so they must be set before the transfer starts.
 */
#include "script/server_file_downloader.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "core/project/error_codes.h"
#include "core/script/script_text.h"
#include "core/strings/progress_texts.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/message_pump.h"
#include "ui/dialogs/status_dialog.h"

namespace nb {

namespace {

// Formats into a 2048-byte buffer. vsnprintf cuts longer output to 2047 characters, and a format
// failure gives an empty text.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return length < 0 ? std::string() : std::string(buffer);
}

// Calls StatusDlg.<name> with the values on the stack when it is a function;
// its errors are ignored. Leaves its first result (or nil) on the stack.
void CallStatusDialog(lua_State* L, const char* name, int args) {
    // When StatusDlg is not a table, the global itself stays on top. It fails the function test
    // below and is popped with the arguments, so a script without StatusDlg only gets nil.
    lua_getglobal(L, "StatusDlg");
    if (lua_istable(L, -1)) {
        lua_pushstring(L, name);
        lua_gettable(L, -2);
        lua_remove(L, -2);
    }
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1 + args);
        lua_pushnil(L);
        return;
    }
    // Moves the function below its arguments, as lua_pcall needs. An error message is replaced by
    // nil, so callers always find exactly one value to pop.
    lua_insert(L, -1 - args);
    if (lua_pcall(L, args, 1, 0) != 0) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}

// Pops the call's result, so the stack ends as it was.
void CallStatusDialogWithText(lua_State* L, const char* name, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
    CallStatusDialog(L, name, 1);
    lua_pop(L, 1);
}

}  // namespace

std::string ProgressSizeText(const Session& setup, uint64_t doneBytes, uint64_t totalBytes) {
    const SizeUnitWords words{setup.LocalizedText("MSG_SIZE_BYTES"), setup.LocalizedText("MSG_SIZE_KILOBYTES"),
                              setup.LocalizedText("MSG_SIZE_MEGABYTES")};
    return SizeProgressText(doneBytes, totalBytes, words);
}

int ProgressPercentage(uint64_t doneBytes, uint64_t totalBytes) {
    if (totalBytes == 0) return 0;
    // Far below the 64-bit limit for any real size; the division keeps
    // byte counts of several gigabytes exact.
    return static_cast<int>(static_cast<double>(doneBytes) * 100.0 / static_cast<double>(totalBytes));
}

// Anchors the progress argument in the registry so it outlives the script call's stack frame.
// luaL_ref gives LUA_REFNIL for a nil argument; OnProgress treats that as given, and
// ToProgressFunction then stops with kErrCallBackFunctionNotFound.
CServerFileDownloader::CServerFileDownloader(lua_State* L, int progressIndex)
    : L_(L), setup_(*SessionOf(L)), progressRef_(LUA_NOREF) {
    if (progressIndex != 0) {
        lua_pushvalue(L_, progressIndex);
        progressRef_ = luaL_ref(L_, LUA_REGISTRYINDEX);
    }
}

CServerFileDownloader::~CServerFileDownloader() {
    // LUA_REFNIL never held a registry slot, so only a real reference is released.
    if (progressRef_ != LUA_NOREF && progressRef_ != LUA_REFNIL) luaL_unref(L_, LUA_REGISTRYINDEX, progressRef_);
}

int CServerFileDownloader::OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                                      const std::string& timeLeftText, const std::string& statusMessageId) {
    // Keeps windows alive during the transfer. A quit message is left for the
    // main loop, which ends the session with it.
    PumpWaitingMessages();
    if (setup_.exitRequested) return 0;
    // An empty message id gives an empty status text, and the dialog path then shows the time-left
    // line instead.
    const std::string statusText = statusMessageId.empty() ? std::string() : setup_.LocalizedText(statusMessageId);
    if (progressRef_ != LUA_NOREF)
        return ToProgressFunction(totalBytes, doneBytes, rate, secondsLeft, timeLeftText, statusText);
    return ToStatusDialog(totalBytes, doneBytes, rate, timeLeftText, statusText);
}

int CServerFileDownloader::ToProgressFunction(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                                              const std::string& timeLeftText, const std::string& statusText) {
    // Every exit restores the stack to top, whatever the callback left on it.
    const int top = lua_gettop(L_);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, progressRef_);
    if (!lua_isfunction(L_, -1)) {
        lua_settop(L_, top);
        callbackError = err::kErrCallBackFunctionNotFound;
        return 0;
    }
    lua_pushnumber(L_, static_cast<lua_Number>(doneBytes));
    lua_pushnumber(L_, static_cast<lua_Number>(totalBytes));
    lua_pushnumber(L_, rate);
    lua_pushnumber(L_, secondsLeft);
    lua_pushlstring(L_, timeLeftText.data(), timeLeftText.size());
    lua_pushlstring(L_, statusText.data(), statusText.size());
    // The update table, or nil, is the seventh argument. It follows done, total, rate, seconds
    // left, time-left text and status text.
    PushUpdateTable();
    if (lua_pcall(L_, 7, 1, 0) != 0) {
        const char* message = lua_tostring(L_, -1);
        const std::string text = message ? message : "";
        lua_settop(L_, top);
        // The error is shown to the user unless IsNoReportError holds for its message. Either way
        // the download stops with kErrCallBackFunctionGeneratedError.
        if (!IsNoReportError(text)) setup_.ScriptEngine().ReportScriptError(text);
        callbackError = err::kErrCallBackFunctionGeneratedError;
        return 0;
    }
    // Only a boolean false stops. nil, a number or no answer at all lets the download go on.
    const bool stop = lua_isboolean(L_, -1) && !lua_toboolean(L_, -1);
    lua_settop(L_, top);
    if (stop) {
        callbackError = err::kErrUserAbortedOperation;
        return 0;
    }
    return 1;
}

int CServerFileDownloader::ToStatusDialog(uint64_t totalBytes, uint64_t doneBytes, double rate,
                                          const std::string& timeLeftText, const std::string& statusText) {
    // Only a shown dialog hears of the fetch; the first report clears a
    // cancel left over from an earlier operation.
    if (!setup_.statusDialogShown) return 1;
    if (!reportedToStatusDialog_) {
        reportedToStatusDialog_ = true;
        setup_.statusDialog.SetCancelled(false);
    }
    const int top = lua_gettop(L_);
    // Every report sets all four lines again, so a script that replaced these functions sees each
    // report. The status line is MSG_SAVING, remoteFileName, MSG_FROM and serverName, then the
    // rate at two decimals (12.5 shows as 12.50) and MSG_KB_PER_SEC.
    CallStatusDialogWithText(L_, "SetTitle", setup_.LocalizedText("MSG_DOWNLOADING"));
    CallStatusDialogWithText(L_, "SetStatusText",
                             Printf("%s %s %s %s (%0.2f %s)", setup_.LocalizedText("MSG_SAVING").c_str(), remoteFileName.c_str(),
                                    setup_.LocalizedText("MSG_FROM").c_str(), serverName.c_str(), rate,
                                    setup_.LocalizedText("MSG_KB_PER_SEC").c_str()));
    CallStatusDialogWithText(L_, "SetMessage",
                             !statusText.empty() ? statusText
                                                 : setup_.LocalizedText("MSG_ESTIMATED_TIME_LEFT") + " " + timeLeftText + " (" +
                                                       ProgressSizeText(setup_, doneBytes, totalBytes) + ")");
    // Meter position: 1,572,864 bytes done of 3,145,728 gives 50, and a total of 0 gives 0.
    lua_pushnumber(L_, ProgressPercentage(doneBytes, totalBytes));
    CallStatusDialog(L_, "SetMeterPos", 1);
    lua_pop(L_, 1);
    CallStatusDialog(L_, "IsCancelled", 0);
    // Any answer other than nil or false counts as cancelled.
    const bool cancelled = lua_toboolean(L_, -1) != 0;
    lua_settop(L_, top);
    if (cancelled) {
        callbackError = err::kErrUserAbortedOperation;
        return 0;
    }
    return 1;
}

// Builds the same table shape as server_file_reports.cpp: UpdateType, UpdateFile and
// UpdateVersion. It is nil while no update is being downloaded.
void CServerFileDownloader::PushUpdateTable() {
    if (!updateInfo) {
        lua_pushnil(L_);
        return;
    }
    lua_newtable(L_);
    lua_pushstring(L_, "UpdateType");
    lua_pushnumber(L_, updateInfo->updateType);
    lua_settable(L_, -3);
    lua_pushstring(L_, "UpdateFile");
    lua_pushlstring(L_, updateInfo->updateFile.data(), updateInfo->updateFile.size());
    lua_settable(L_, -3);
    lua_pushstring(L_, "UpdateVersion");
    lua_pushlstring(L_, updateInfo->updateVersion.data(), updateInfo->updateVersion.size());
    lua_settable(L_, -3);
}

}  // namespace nb

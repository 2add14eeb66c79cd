#pragma once
// The progress sinks of the HTTP and FTPWI actions: reports go to the
// script's callback function or, without one and while the status dialog is
// shown, to its script functions (StatusDlg.SetTitle, SetStatusText,
// SetMessage, SetMeterPos, IsCancelled; each called only when the script has
// it). A script that wants to see a transfer shows the dialog first.
#include <cstdint>
#include <string>

#include "core/project/error_codes.h"
#include "net/transfer_progress.h"
#include "session/lua.h"

namespace nb {

class ActionTransferProgress : public TransferProgress {
public:
    // callbackIndex: the stack index of the call's callback function, or 0.
    ActionTransferProgress(lua_State* L, int callbackIndex);

    void OnSource(const std::string& serverName, const std::string& remoteFileName) override;
    bool Cancelled() const override { return cancelled; }

    bool callbackGiven = false;
    // The script error code of a cancel by the callback or the status dialog.
    int callbackError = 0;
    lua_State* state = nullptr;
    // Set with every cancel. The transfer asks it besides the answers: an
    // exit request answers "go on" yet ends the transfer, and so does a
    // cancel at the last report, whose answer is not taken.
    bool cancelled = false;
    // What the status dialog names: the file and the server it comes from.
    std::string serverName;
    std::string remoteFileName;

protected:
    // Calls the callback with `args` values on the stack; false to cancel.
    bool CallCallback(int args);
    // Calls StatusDlg.<name> with `args` values on the stack when it is a
    // function; the one result is left on the stack (nil when not called).
    void CallStatusDialog(const char* name, int args);
    // IsCancelled of the status dialog; true cancels with 1027.
    bool StatusDialogCancelled();
    // Shows one report in the status dialog (title, status line, message,
    // meter); false when the dialog was cancelled.
    bool ShowInStatusDialog(const std::string& title, const std::string& statusText, const std::string& message,
                            lua_Number meterPosition);
    bool AbortRequested() const;
    // Whether this report goes to the status dialog: only while it is shown.
    // The first one clears a cancel left over from an earlier operation.
    bool ReportsToStatusDialog();
    int callbackIndex_ = 0;
    bool reportedToStatusDialog_ = false;
};

// HTTP.Download, HTTP.Submit, HTTP.TestConnection, FTPWI.Download.
class ActionDownloadProgress : public ActionTransferProgress {
public:
    using ActionTransferProgress::ActionTransferProgress;
    int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                   const std::string& timeLeftText, const std::string& statusMessageId) override;
};

// HTTP.GetFileSize and FTPWI.GetFileSize: status reports only.
class ActionSizeProgress : public ActionTransferProgress {
public:
    using ActionTransferProgress::ActionTransferProgress;
    int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                   const std::string& timeLeftText, const std::string& statusMessageId) override;
};

// The English text, replaced by the current language's text for the id when
// L's session has a language with one.
std::string TransferText(lua_State* L, const char* english, const char* id);

// "512 bytes/1024 bytes", "1.5 MB/3.0 MB", "2.0 KB/4.0 KB" by the total's size.
std::string TransferSizeText(lua_State* L, uint64_t done, uint64_t total);

}  // namespace nb

#pragma once
// The transfer engine as the HTTP and FTPWI actions run it: progress goes to
// the script's callback function or, without one, to the status dialog's
// script functions (StatusDlg.SetTitle, SetStatusText, SetMessage,
// SetMeterPos, IsCancelled; each called only when the script has it).
#include <cstdint>
#include <string>

#include "core/project/error_codes.h"
#include "net/internet_transfer.h"
#include "session/lua.h"

namespace nb {

// Script error codes the progress handlers set.

class CLUAQBWinInetFunctionsBase : public InternetTransfer {
public:
    // callbackIndex: the stack index of the call's callback function, or 0.
    CLUAQBWinInetFunctionsBase(lua_State* L, int callbackIndex);

    bool callbackGiven = false;
    int callbackError = 0;
    lua_State* state = nullptr;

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
    int callbackIndex_ = 0;
};

// HTTP.Download, HTTP.Submit, HTTP.TestConnection, FTPWI.Download.
class CLUAQBWinInetFunctionsDownload : public CLUAQBWinInetFunctionsBase {
public:
    using CLUAQBWinInetFunctionsBase::CLUAQBWinInetFunctionsBase;
    int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                   const std::string& timeLeftText, const std::string& statusMessageId) override;
};

// HTTP.GetFileSize and FTPWI.GetFileSize: status reports only.
class CLUAQBWinInetFunctionsGetSize : public CLUAQBWinInetFunctionsBase {
public:
    using CLUAQBWinInetFunctionsBase::CLUAQBWinInetFunctionsBase;
    int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                   const std::string& timeLeftText, const std::string& statusMessageId) override;
};

// The English text, replaced by the current language's text for the id when
// L's session has a language with one.
std::string TransferText(lua_State* L, const char* english, const char* id);

// "512 bytes/1024 bytes", "1.5 MB/3.0 MB", "2.0 KB/4.0 KB" by the total's size.
std::string TransferSizeText(lua_State* L, uint64_t done, uint64_t total);

}  // namespace nb

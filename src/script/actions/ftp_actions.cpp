// FTPWI: FTP downloads and sizes through the transfer engine.
#include "script/actions/namespaces.h"

#include <string>

#include "net/internet_transfer.h"
#include "script/action_frame.h"
#include "script/actions/transfer_action_support.h"
#include "script/progress_presenter.h"

namespace nb {

namespace {

constexpr int kDefaultTimeout = 20;
constexpr int kFtpPort = 21;
// Used as UserName and Password when the script leaves them out.
const char kAnonymous[] = "anonymous";
const char kAnonymousPassword[] = "visit@";

void StartFtpAction(lua_State* L) {
    ResetLastErrorViaScript(L);
    // Only the FTP error number is cleared, so GetErrorInfo reports the number stored by the
    // latest FTP action.
    LastTransferErrors(L).ftpErrorNumber = 0;
}

int TransferError(const ProgressPresenter& progress, const TransferResult& result) {
    // A nonzero code from the progress presenter takes precedence. Only when that code is 0 is the
    // transfer's own code mapped through FtpScriptError.
    return progress.code != 0 ? progress.code : FtpScriptError(result.code);
}

// URL, then UserName, Password, Mode, Timeout, Port and PassiveMode from
// `first` on: the arguments every FTP transfer takes.
TransferRequest FtpRequest(lua_State* L, const std::string& url, int first) {
    TransferRequest request;
    request.url = url;
    request.user = OptionalString(L, first, Nil::IsAbsent, kAnonymous);
    request.password = OptionalString(L, first + 1, Nil::IsAbsent, kAnonymousPassword);
    // Any nonzero Mode sets asciiMode. For example, 1 or 2 gives true, while 0 or a missing
    // argument gives false.
    request.asciiMode = OptionalInteger(L, first + 2, Nil::IsAbsent, 0) != 0;
    request.timeout = OptionalInteger(L, first + 3, Nil::IsAbsent, kDefaultTimeout);
    request.port = OptionalInteger(L, first + 4, Nil::IsAbsent, kFtpPort);
    // The flag counts by its truth: a number or a text given here means passive too.
    request.passive = OptionalTruth(L, first + 5, Nil::IsAbsent, true);
    return request;
}

// URL, Filename, UserName, Password, Mode, Timeout, Port, PassiveMode, CallbackFunction
int ftp_Download(lua_State* L) {
    StartFtpAction(L);
    CheckArgCount(L, 2);
    const std::string url = CheckString(L, 1);
    const std::string filename = CheckString(L, 2);
    TransferRequest request = FtpRequest(L, url, 3);
    // The callback sits at argument 9, the last in the list. request keeps a pointer to this local
    // presenter, so the presenter must stay alive until the transfer returns.
    ProgressPresenter progress(L, ProgressWork::Download, CallbackIndex(L, 9));
    request.progress = &progress;
    ApplyTransferSwitches(L, request);
    // The destination's folder is prepared before the transfer starts.
    CreateDestinationFolder(filename);
    const TransferResult result = InternetTransfer().FtpDownloadToFile(request, filename);
    // The raw error number is stored whatever the outcome, for a later GetErrorInfo call.
    LastTransferErrors(L).ftpErrorNumber = result.errorCode;
    SetLastErrorViaScript(L, TransferError(progress, result));
    return 0;
}

// URL, UserName, Password, Mode, Timeout, Port, PassiveMode, CallbackFunction
int ftp_GetFileSize(lua_State* L) {
    StartFtpAction(L);
    CheckArgCount(L, 1);
    const std::string url = CheckString(L, 1);
    TransferRequest request = FtpRequest(L, url, 2);
    ProgressPresenter progress(L, ProgressWork::SizeQuery, CallbackIndex(L, 8));
    request.progress = &progress;
    ApplyTransferSwitches(L, request);
    const TransferResult result = InternetTransfer().GetFtpFileSize(request);
    LastTransferErrors(L).ftpErrorNumber = result.errorCode;
    SetLastErrorViaScript(L, TransferError(progress, result));
    // The size is pushed even when the query failed, so scripts must check the last error before
    // trusting it.
    lua_pushnumber(L, static_cast<lua_Number>(result.size));
    return 1;
}

int ftp_GetErrorInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    // Reading does not clear the number; it stays until the next FTP action starts.
    const uint32_t number = LastTransferErrors(L).ftpErrorNumber;
    const std::string message = InternetTransfer::GetErrorText(number);
    lua_newtable(L);
    lua_pushnumber(L, number);
    lua_setfield(L, -2, "Number");
    lua_pushlstring(L, message.data(), message.size());
    lua_setfield(L, -2, "Message");
    SetLastErrorViaScript(L, 0);
    return 1;
}

const luaL_Reg kFtpActions[] = {
    {"Download", ftp_Download},
    {"GetFileSize", ftp_GetFileSize},
    {"GetErrorInfo", ftp_GetErrorInfo},
    {nullptr, nullptr},
};

}  // namespace

void RegisterFtpActions(lua_State* L) { RegisterNamespace(L, "FTPWI", kFtpActions); }

}  // namespace nb

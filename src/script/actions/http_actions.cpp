// HTTP: downloads, sizes, form posts and connection tests, plain and secure,
// and the check of a server's certificate.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "net/certificate_check.h"
#include "net/internet_transfer.h"
#include "script/action_frame.h"
#include "script/actions/transfer_action_support.h"
#include "script/progress_presenter.h"

namespace nb {

namespace {

constexpr int kDefaultTimeout = 20;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

void StartHttpAction(lua_State* L) {
    ResetLastErrorViaScript(L);
    LastTransferErrors(L).httpErrorNumber = 0;
    // Both the number and the status are cleared, so GetHTTPErrorInfo does not report values left
    // from before this action.
    LastTransferErrors(L).httpStatus = 0;
}

void RememberHttpError(lua_State* L, const TransferResult& result) {
    // Copies the transfer's error number and HTTP status into the shared record that
    // GetHTTPErrorInfo reads.
    LastTransferErrors(L).httpErrorNumber = result.errorCode;
    LastTransferErrors(L).httpStatus = result.httpStatus;
}

// URL, then Timeout, Port, AuthData and ProxyData: the arguments every HTTP
// transfer takes, from `first` on.
TransferRequest HttpRequest(lua_State* L, const std::string& url, int first, bool secure) {
    TransferRequest request;
    request.url = url;
    request.secure = secure;
    request.timeout = OptionalInteger(L, first, Nil::IsAbsent, kDefaultTimeout);
    // The default port follows secure: 443 for the Secure variants and 80 otherwise. An explicit
    // Port overrides either.
    request.port = OptionalInteger(L, first + 1, Nil::IsAbsent, secure ? kHttpsPort : kHttpPort);
    // AuthData and ProxyData are parsed straight into the request.
    ReadAuthData(L, first + 2, request);
    ReadProxyData(L, first + 3, request);
    return request;
}

int TransferError(const ProgressPresenter& progress, const TransferResult& result) {
    // The presenter's nonzero code wins; otherwise the transfer code is mapped through
    // HttpScriptError.
    return progress.code != 0 ? progress.code : HttpScriptError(result.code);
}

// URL, Filename, Mode, Timeout, Port, AuthData, ProxyData, CallbackFunction
int Download(lua_State* L, bool secure) {
    StartHttpAction(L);
    CheckArgCount(L, 2);
    const std::string url = CheckString(L, 1);
    const std::string filename = CheckString(L, 2);
    // Mode is read from argument 3 before the shared block that starts at 4, then set on the
    // request once the request is built.
    const int mode = OptionalInteger(L, 3, Nil::IsAbsent, 0);
    TransferRequest request = HttpRequest(L, url, 4, secure);
    request.transferMode = mode;
    // Argument 8 holds the callback. request points at this local presenter for the whole
    // transfer.
    ProgressPresenter progress(L, ProgressWork::Download, CallbackIndex(L, 8));
    request.progress = &progress;
    ApplyTransferSwitches(L, request);
    CreateDestinationFolder(filename);
    const TransferResult result = InternetTransfer().DownloadToFile(request, filename);
    RememberHttpError(L, result);
    SetLastErrorViaScript(L, TransferError(progress, result));
    return 0;
}

// The Values table as name/value pairs in traversal order.
std::vector<std::pair<std::string, std::string>> FormPairs(lua_State* L, int index) {
    std::vector<std::pair<std::string, std::string>> pairs;
    lua_pushnil(L);
    // lua_next needs the table at a fixed slot. index is 2, so the pushes inside the loop do not
    // move it. Lua fixes no traversal order, so the order of the pairs is not the order in the
    // script's source.
    while (lua_next(L, index) != 0) {
        lua_pushvalue(L, -2);  // a copy: converting the key itself would upset lua_next
        const char* name = lua_tostring(L, -1);
        const char* value = lua_tostring(L, -2);
        // lua_tostring gives NULL for anything but strings and numbers, so a pair with a table,
        // boolean or function as key or value is dropped. Numbers become text, so {n=5} yields
        // ("n", "5").
        if (name && value) pairs.emplace_back(name, value);
        // Pops the key copy and the value, leaving the original key for the next lua_next.
        lua_pop(L, 2);
    }
    return pairs;
}

// URL, Values, SubmitMethod, Timeout, Port, AuthData, ProxyData
int Submit(lua_State* L, bool secure) {
    StartHttpAction(L);
    CheckArgCount(L, 2);
    const std::string url = CheckString(L, 1);
    CheckTable(L, 2);
    const auto pairs = FormPairs(L, 2);
    // SubmitMethod defaults to 1. Any nonzero value makes useGet true, and 0 makes it false.
    const bool useGet = OptionalInteger(L, 3, Nil::IsAbsent, 1) != 0;
    TransferRequest request = HttpRequest(L, url, 4, secure);
    // 0 takes the place of a callback index here, since Submit takes no CallbackFunction argument.
    ProgressPresenter progress(L, ProgressWork::Download, 0);
    request.progress = &progress;
    ApplyTransferSwitches(L, request);
    const TransferResult result = InternetTransfer().SubmitForm(request, pairs, useGet);
    RememberHttpError(L, result);
    SetLastErrorViaScript(L, TransferError(progress, result));
    // The response text is returned only when the transfer succeeded and the presenter recorded no
    // code; otherwise the result is an empty string.
    const std::string answer = result.code == kTransferOk && progress.code == 0 ? result.responseText : "";
    lua_pushlstring(L, answer.data(), answer.size());
    return 1;
}

// URL, Mode, Timeout, Port, AuthData, ProxyData, CallbackFunction
int FileSize(lua_State* L, bool secure) {
    StartHttpAction(L);
    CheckArgCount(L, 1);
    const std::string url = CheckString(L, 1);
    const int mode = OptionalInteger(L, 2, Nil::IsAbsent, 0);
    TransferRequest request = HttpRequest(L, url, 3, secure);
    request.transferMode = mode;
    ProgressPresenter progress(L, ProgressWork::SizeQuery, CallbackIndex(L, 7));
    request.progress = &progress;
    ApplyTransferSwitches(L, request);
    const TransferResult result = InternetTransfer().GetHttpFileSize(request);
    RememberHttpError(L, result);
    SetLastErrorViaScript(L, TransferError(progress, result));
    // As with FTP, the size is pushed whether or not the query succeeded.
    lua_pushnumber(L, static_cast<lua_Number>(result.size));
    return 1;
}

int http_Download(lua_State* L) { return Download(L, false); }
int http_DownloadSecure(lua_State* L) { return Download(L, true); }
int http_Submit(lua_State* L) { return Submit(L, false); }
int http_SubmitSecure(lua_State* L) { return Submit(L, true); }
int http_GetFileSize(lua_State* L) { return FileSize(L, false); }
int http_GetFileSizeSecure(lua_State* L) { return FileSize(L, true); }

// URL, Timeout, Port, AuthData, ProxyData
int http_TestConnection(lua_State* L) {
    StartHttpAction(L);
    CheckArgCount(L, 1);
    const std::string url = CheckString(L, 1);
    // The connection test always uses plain HTTP, so its default port is 80.
    TransferRequest request = HttpRequest(L, url, 2, false);
    ProgressPresenter progress(L, ProgressWork::Download, 0);
    request.progress = &progress;
    ApplyTransferSwitches(L, request);
    const TransferResult result = InternetTransfer().TestConnection(request);
    RememberHttpError(L, result);
    // Only the presenter's code becomes the last error. A failed test shows up in the false result
    // and in the error record, not as a script error.
    SetLastErrorViaScript(L, progress.code);
    lua_pushboolean(L, result.code == kTransferOk);
    return 1;
}

void SetBooleanField(lua_State* L, const char* key, bool value) {
    lua_pushboolean(L, value);
    lua_setfield(L, -2, key);
}

int http_GetConnectionState(lua_State* L) {
    StartHttpAction(L);
    // The query comes from the system's Internet library; without it there
    // is nothing to tell.
    HMODULE wininet = ::GetModuleHandleA("WININET.DLL");
    // GetModuleHandleA does not load a library, so this check passes only if WININET.DLL is
    // already in the process. Otherwise the script gets nil and kErrDllFindFunction.
    if (!wininet || !::GetProcAddress(wininet, "InternetGetConnectedState")) {
        SetLastErrorViaScript(L, err::kErrDllFindFunction);
        lua_pushnil(L);
        return 1;
    }
    const ConnectionState state = InternetTransfer::GetConnectionState();
    // Nothing was transferred: the records read as after a transfer that
    // went well.
    RememberHttpError(L, TransferResult());
    // Each member of ConnectionState becomes one boolean field of the returned table.
    lua_newtable(L);
    SetBooleanField(L, "Connected", state.connected);
    SetBooleanField(L, "Modem", state.modem);
    SetBooleanField(L, "LAN", state.lan);
    SetBooleanField(L, "Proxy", state.proxy);
    SetBooleanField(L, "RASInstalled", state.rasInstalled);
    SetBooleanField(L, "ConnectionOffline", state.offline);
    SetBooleanField(L, "ConnectionConfigured", state.configured);
    SetLastErrorViaScript(L, 0);
    return 1;
}

int http_GetHTTPErrorInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    // Reads the record without clearing it. Number, Message and Status describe whatever the most
    // recent HTTP action stored.
    const TransferErrorRecord& record = LastTransferErrors(L);
    const std::string message = InternetTransfer::GetErrorText(record.httpErrorNumber);
    lua_newtable(L);
    lua_pushnumber(L, record.httpErrorNumber);
    lua_setfield(L, -2, "Number");
    lua_pushlstring(L, message.data(), message.size());
    lua_setfield(L, -2, "Message");
    lua_pushnumber(L, record.httpStatus);
    lua_setfield(L, -2, "Status");
    SetLastErrorViaScript(L, 0);
    return 1;
}

int http_IsValidCertificate(lua_State* L) {
    StartHttpAction(L);
    CheckArgCount(L, 1);
    const int code = CheckServerCertificate(CheckString(L, 1));
    // Only a failure sets the last error. StartHttpAction has already reset it, so a valid
    // certificate leaves it at the reset value.
    if (code != 0) SetLastErrorViaScript(L, code);
    lua_pushboolean(L, code == 0);
    return 1;
}

const luaL_Reg kHttpActions[] = {
    {"Download", http_Download},
    {"Submit", http_Submit},
    {"TestConnection", http_TestConnection},
    {"GetConnectionState", http_GetConnectionState},
    {"GetHTTPErrorInfo", http_GetHTTPErrorInfo},
    {"GetFileSize", http_GetFileSize},
    {"DownloadSecure", http_DownloadSecure},
    {"SubmitSecure", http_SubmitSecure},
    {"GetFileSizeSecure", http_GetFileSizeSecure},
    {"IsValidCertificate", http_IsValidCertificate},
    {nullptr, nullptr},
};

}  // namespace

// Exposes the ten functions of kHttpActions under "HTTP". The null entry ends the luaL_Reg list.
void RegisterHttpActions(lua_State* L) { RegisterNamespace(L, "HTTP", kHttpActions); }

}  // namespace nb

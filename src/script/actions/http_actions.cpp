// HTTP: downloads, sizes, form posts and connection tests, plain and secure,
// and the check of a server's certificate.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "net/certificate_check.h"
#include "script/action_frame.h"
#include "script/actions/transfer_action_support.h"
#include "script/actions/transfer_progress.h"

namespace nb {

namespace {

constexpr int kDefaultTimeout = 20;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

void StartHttpAction(lua_State* L) {
    ResetLastErrorViaScript(L);
    LastTransferErrors().httpErrorNumber = 0;
    LastTransferErrors().httpStatus = 0;
}

void RememberHttpError(const InternetTransfer& engine) {
    LastTransferErrors().httpErrorNumber = engine.errorCode;
    LastTransferErrors().httpStatus = engine.httpStatus;
}

// Timeout, Port, AuthData and ProxyData: the arguments every HTTP transfer
// takes, from `first` on.
struct HttpConnection {
    int timeout = kDefaultTimeout;
    int port = kHttpPort;
    TransferCredentials credentials;
};

HttpConnection ConnectionArguments(lua_State* L, int first, bool secure) {
    HttpConnection connection;
    connection.timeout = OptionalInt(L, first, kDefaultTimeout);
    connection.port = OptionalInt(L, first + 1, secure ? kHttpsPort : kHttpPort);
    ReadAuthData(L, first + 2, connection.credentials);
    ReadProxyData(L, first + 3, connection.credentials);
    return connection;
}

int TransferError(const CLUAQBWinInetFunctionsBase& engine, int result) {
    return engine.callbackError != 0 ? engine.callbackError : HttpScriptError(result);
}

// URL, Filename, Mode, Timeout, Port, AuthData, ProxyData, CallbackFunction
int Download(lua_State* L, bool secure) {
    StartHttpAction(L);
    CheckArgCount(L, 2);
    const std::string url = CheckString(L, 1);
    const std::string filename = CheckString(L, 2);
    const int mode = OptionalInt(L, 3, 0);
    const HttpConnection connection = ConnectionArguments(L, 4, secure);
    const TransferCredentials& credentials = connection.credentials;
    CLUAQBWinInetFunctionsDownload engine(L, CallbackIndex(L, 8));
    ApplyTransferSwitches(L, engine);
    CreateDestinationFolder(filename);
    const int result = engine.DownloadToFile(url, filename, credentials.user, credentials.password,
                                             credentials.proxyUser, credentials.proxyPassword,
                                             credentials.proxyServer, connection.port, connection.timeout, mode,
                                             secure);
    RememberHttpError(engine);
    SetLastErrorViaScript(L, TransferError(engine, result));
    return 0;
}

// The Values table as name/value pairs in traversal order.
std::vector<std::pair<std::string, std::string>> FormPairs(lua_State* L, int index) {
    std::vector<std::pair<std::string, std::string>> pairs;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        lua_pushvalue(L, -2);  // a copy: converting the key itself would upset lua_next
        const char* name = lua_tostring(L, -1);
        const char* value = lua_tostring(L, -2);
        if (name && value) pairs.emplace_back(name, value);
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
    const bool useGet = OptionalInt(L, 3, 1) != 0;
    const HttpConnection connection = ConnectionArguments(L, 4, secure);
    const TransferCredentials& credentials = connection.credentials;
    CLUAQBWinInetFunctionsDownload engine(L, 0);
    ApplyTransferSwitches(L, engine);
    const int result = engine.SubmitForm(url, pairs, credentials.user, credentials.password, credentials.proxyUser,
                                         credentials.proxyPassword, credentials.proxyServer, connection.port,
                                         connection.timeout, useGet, secure);
    RememberHttpError(engine);
    SetLastErrorViaScript(L, TransferError(engine, result));
    const std::string answer = result == kTransferOk && engine.callbackError == 0 ? engine.responseText : "";
    lua_pushlstring(L, answer.data(), answer.size());
    return 1;
}

// URL, Mode, Timeout, Port, AuthData, ProxyData, CallbackFunction
int FileSize(lua_State* L, bool secure) {
    StartHttpAction(L);
    CheckArgCount(L, 1);
    const std::string url = CheckString(L, 1);
    const int mode = OptionalInt(L, 2, 0);
    const HttpConnection connection = ConnectionArguments(L, 3, secure);
    const TransferCredentials& credentials = connection.credentials;
    CLUAQBWinInetFunctionsGetSize engine(L, CallbackIndex(L, 7));
    ApplyTransferSwitches(L, engine);
    int64_t size = -1;
    const int result = engine.GetHttpFileSize(url, size, credentials.user, credentials.password,
                                              credentials.proxyUser, credentials.proxyPassword,
                                              credentials.proxyServer, connection.port, connection.timeout, mode,
                                              secure);
    RememberHttpError(engine);
    SetLastErrorViaScript(L, TransferError(engine, result));
    lua_pushnumber(L, static_cast<lua_Number>(size));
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
    const HttpConnection connection = ConnectionArguments(L, 2, false);
    const TransferCredentials& credentials = connection.credentials;
    CLUAQBWinInetFunctionsDownload engine(L, 0);
    ApplyTransferSwitches(L, engine);
    const int connected = engine.TestConnection(url, credentials.user, credentials.password, credentials.proxyUser,
                                                credentials.proxyPassword, credentials.proxyServer, connection.port,
                                                connection.timeout);
    RememberHttpError(engine);
    SetLastErrorViaScript(L, engine.callbackError);
    lua_pushboolean(L, connected != 0);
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
    if (!wininet || !::GetProcAddress(wininet, "InternetGetConnectedState")) {
        SetLastErrorViaScript(L, err::kErrDllFindFunction);
        lua_pushnil(L);
        return 1;
    }
    InternetTransfer engine;
    const int connected = engine.GetConnectionState();
    RememberHttpError(engine);
    lua_newtable(L);
    SetBooleanField(L, "Connected", connected != 0);
    SetBooleanField(L, "Modem", engine.connModem != 0);
    SetBooleanField(L, "LAN", engine.connLan != 0);
    SetBooleanField(L, "Proxy", engine.connProxy != 0);
    SetBooleanField(L, "RASInstalled", engine.connRasInstalled != 0);
    SetBooleanField(L, "ConnectionOffline", engine.connOffline != 0);
    SetBooleanField(L, "ConnectionConfigured", engine.connConfigured != 0);
    SetLastErrorViaScript(L, 0);
    return 1;
}

int http_GetHTTPErrorInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    const TransferErrorRecord& record = LastTransferErrors();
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

void RegisterHttpActions(lua_State* L) { RegisterNamespace(L, "HTTP", kHttpActions); }

}  // namespace nb

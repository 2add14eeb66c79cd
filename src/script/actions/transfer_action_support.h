#pragma once
// What the HTTP and FTPWI actions share: optional arguments, the AuthData and
// ProxyData tables, the switches copied into every engine, the mapping of
// engine results to script error codes and the last-transfer error records.
#include <cstdint>
#include <string>

#include "session/lua.h"

namespace nb {

class InternetTransfer;

// The error of the last transfer of each namespace, for GetHTTPErrorInfo and
// GetErrorInfo; lives for the whole run.
struct TransferErrorRecord {
    uint32_t httpErrorNumber = 0;
    int httpStatus = 0;
    uint32_t ftpErrorNumber = 0;
};
TransferErrorRecord& LastTransferErrors();

// The text argument, or `fallback` when it is missing or nil.
std::string OptionalText(lua_State* L, int index, const std::string& fallback);
int OptionalInt(lua_State* L, int index, int fallback);
bool OptionalBoolean(lua_State* L, int index, bool fallback);

struct TransferCredentials {
    std::string user, password;
    std::string proxyUser, proxyPassword, proxyServer;
};
// AuthData {UserName, Password} and ProxyData {PUserName, PPassword,
// PServerAddress}; a missing or nil table gives empty texts.
void ReadAuthData(lua_State* L, int index, TransferCredentials& credentials);
void ReadProxyData(lua_State* L, int index, TransferCredentials& credentials);

// The stack index of the callback when it is a function and the call's last
// argument at `position`, else 0.
int CallbackIndex(lua_State* L, int position);

// _UseAutoProxy (when boolean; it also becomes the project default),
// _IgnoreInvalidCertificate (only a true boolean) and interactive dialogs.
void ApplyTransferSwitches(lua_State* L, InternetTransfer& engine);

// Engine result to script error code.
int HttpScriptError(int result);
int FtpScriptError(int result);

// Creates the folder part of a download's file name when it is missing.
void CreateDestinationFolder(const std::string& filename);

}  // namespace nb

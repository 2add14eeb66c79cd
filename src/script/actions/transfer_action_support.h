#pragma once
// What the HTTP and FTPWI actions share: the AuthData and ProxyData tables,
// the switches copied into every request, the mapping of transfer codes to
// script error codes and the last-transfer error records.
#include <cstdint>
#include <string>

#include "net/transfer_request.h"
#include "session/lua.h"

namespace nb {

// The error of the last transfer of each namespace, for GetHTTPErrorInfo and
// GetErrorInfo; one record for each interpreter.
struct TransferErrorRecord {
    uint32_t httpErrorNumber = 0;
    int httpStatus = 0;
    uint32_t ftpErrorNumber = 0;
};
TransferErrorRecord& LastTransferErrors(lua_State* L);

// AuthData {UserName, Password} into user and password, ProxyData
// {PUserName, PPassword, PServerAddress} into proxyUser, proxyPassword and
// proxy; a missing or nil table gives empty texts.
void ReadAuthData(lua_State* L, int index, TransferRequest& request);
void ReadProxyData(lua_State* L, int index, TransferRequest& request);

// The stack index of the callback when it is a function and the call's last
// argument at `position`, else 0.
int CallbackIndex(lua_State* L, int position);

// _UseAutoProxy (when boolean; it also becomes the project default),
// _IgnoreInvalidCertificate (only a true boolean) and interactive dialogs.
// The session's main window owns the credentials dialogs.
void ApplyTransferSwitches(lua_State* L, TransferRequest& request);

// Transfer code to script error code.
int HttpScriptError(int result);
int FtpScriptError(int result);

// Creates the folder part of a download's file name when it is missing.
void CreateDestinationFolder(const std::string& filename);

}  // namespace nb

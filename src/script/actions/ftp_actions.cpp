// FTPWI: FTP downloads and sizes through the transfer engine.
#include "script/actions/namespaces.h"

#include <string>

#include "script/action_frame.h"
#include "script/actions/transfer_action_support.h"
#include "script/actions/transfer_progress.h"

namespace nb {

namespace {

constexpr int kDefaultTimeout = 20;
constexpr int kFtpPort = 21;
const char kAnonymous[] = "anonymous";
const char kAnonymousPassword[] = "visit@";

void StartFtpAction(lua_State* L) {
    ResetLastErrorViaScript(L);
    LastTransferErrors().ftpErrorNumber = 0;
}

int TransferError(const CLUAQBWinInetFunctionsBase& engine, int result) {
    return engine.callbackError != 0 ? engine.callbackError : FtpScriptError(result);
}

// URL, Filename, UserName, Password, Mode, Timeout, Port, PassiveMode, CallbackFunction
int ftp_Download(lua_State* L) {
    StartFtpAction(L);
    CheckArgCount(L, 2);
    const std::string url = CheckString(L, 1);
    const std::string filename = CheckString(L, 2);
    const std::string user = OptionalText(L, 3, kAnonymous);
    const std::string password = OptionalText(L, 4, kAnonymousPassword);
    const bool ascii = OptionalInt(L, 5, 0) != 0;
    const int timeout = OptionalInt(L, 6, kDefaultTimeout);
    const int port = OptionalInt(L, 7, kFtpPort);
    const bool passive = OptionalBoolean(L, 8, true);
    CLUAQBWinInetFunctionsDownload engine(L, CallbackIndex(L, 9));
    ApplyTransferSwitches(L, engine);
    CreateDestinationFolder(filename);
    const int result =
        engine.FtpDownloadToFile(url, filename, user, password, "", "", "", port, timeout, ascii, passive);
    LastTransferErrors().ftpErrorNumber = engine.errorCode;
    SetLastErrorViaScript(L, TransferError(engine, result));
    return 0;
}

// URL, UserName, Password, Mode, Timeout, Port, PassiveMode, CallbackFunction
int ftp_GetFileSize(lua_State* L) {
    StartFtpAction(L);
    CheckArgCount(L, 1);
    const std::string url = CheckString(L, 1);
    const std::string user = OptionalText(L, 2, kAnonymous);
    const std::string password = OptionalText(L, 3, kAnonymousPassword);
    const bool ascii = OptionalInt(L, 4, 0) != 0;
    const int timeout = OptionalInt(L, 5, kDefaultTimeout);
    const int port = OptionalInt(L, 6, kFtpPort);
    const bool passive = OptionalBoolean(L, 7, true);
    CLUAQBWinInetFunctionsGetSize engine(L, CallbackIndex(L, 8));
    ApplyTransferSwitches(L, engine);
    int64_t size = -1;
    const int result = engine.GetFtpFileSize(url, size, user, password, "", "", "", port, timeout, ascii, passive);
    LastTransferErrors().ftpErrorNumber = engine.errorCode;
    SetLastErrorViaScript(L, TransferError(engine, result));
    lua_pushnumber(L, static_cast<lua_Number>(size));
    return 1;
}

int ftp_GetErrorInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    const uint32_t number = LastTransferErrors().ftpErrorNumber;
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

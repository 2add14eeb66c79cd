/*
 * Turns script arguments and globals into a TransferRequest for the HTTP and FTPWI actions, and
 * turns transfer results back into script error codes. The AuthData and ProxyData readers and
 * ApplyTransferSwitches each fill part of the same request, and CallbackIndex finds the progress
 * function among the arguments. LastTransferErrors hands out one error record per interpreter,
 * kept through ActionState.
 */
#include "script/actions/transfer_action_support.h"

#include "core/project/error_codes.h"
#include "script/action_frame.h"
#include "script/action_state.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/file_system.h"

namespace nb {

namespace {

// Uses rawget, so metatables are bypassed; `index` must be absolute, because pushing the key would
// shift a negative index.
std::string FieldText(lua_State* L, int index, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, index);
    return PopStringResult(L);
}

}  // namespace

TransferErrorRecord& LastTransferErrors(lua_State* L) {
    // Only the address of this byte matters: it serves as a unique key for ActionState.
    static const char key = 0;
    return ActionState<TransferErrorRecord>(L, &key);
}

void ReadAuthData(lua_State* L, int index, TransferRequest& request) {
    // Without a table, the request keeps whatever it already held.
    if (!OptionalTable(L, index, Nil::IsAbsent)) return;
    request.user = FieldText(L, index, "UserName");
    request.password = FieldText(L, index, "Password");
}

void ReadProxyData(lua_State* L, int index, TransferRequest& request) {
    if (!OptionalTable(L, index, Nil::IsAbsent)) return;
    request.proxyUser = FieldText(L, index, "PUserName");
    request.proxyPassword = FieldText(L, index, "PPassword");
    request.proxy = FieldText(L, index, "PServerAddress");
}

int CallbackIndex(lua_State* L, int position) {
    // The function counts only when it is the last argument: with position 4, a call with five
    // arguments gives 0.
    return lua_gettop(L) == position && lua_isfunction(L, position) ? position : 0;
}

void ApplyTransferSwitches(lua_State* L, TransferRequest& request) {
    Session* session = SessionOf(L);
    request.ownerWindow = session ? session->mainWindow : nullptr;
    // Starts from the session's setting, or true when there is no session; a boolean _UseAutoProxy
    // overrides it and is stored back into the session.
    bool useAutoProxy = session ? session->useAutoProxy : true;
    if (session && session->ScriptEngine().TryGetGlobalBoolean("_UseAutoProxy", &useAutoProxy))
        session->useAutoProxy = useAutoProxy;
    request.useAutoProxy = useAutoProxy;
    lua_getglobal(L, "_IgnoreInvalidCertificate");
    // A value that is not a boolean, even a truthy string, leaves certificate checking in force.
    request.ignoreInvalidCertificate = lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1);
    lua_pop(L, 1);
    request.interactiveAuth = true;
}

int HttpScriptError(int result) {
    // Codes 1 to 9 map to 2500 to 2508, and 12 to 19 map to 2510 to 2517; 10, 11 and anything else
    // pass through unchanged.
    if (result >= 1 && result <= 9) return 2499 + result;
    if (result >= 12 && result <= 19) return 2498 + result;
    return result;
}

int FtpScriptError(int result) {
    // Unlisted codes, such as 3, 4, 6 or 10, are returned as they are.
    switch (result) {
        case 1: return err::kErrWebCreateInternetSession;
        case 2: return err::kErrWebCreateHttpConnection;
        case 5: return err::kErrWebDestinationFileOpen;
        case 7: return err::kErrWebDownloadFileError;
        case 8: return err::kErrWebFileWrite;
        case 9: return err::kErrWebUserAbort;
        case 11: return err::kErrWebFtpFileOpen;
        default: return result;
    }
}

void CreateDestinationFolder(const std::string& filename) {
    const size_t slash = filename.rfind('\\');
    // Only a backslash separates the folder from the name; a name with no backslash, or one
    // starting with it as in \f.txt, creates nothing, while C:\a\f.txt makes sure C:\a exists.
    if (slash == std::string::npos || slash == 0) return;
    const std::string folder = filename.substr(0, slash);
    if (!FolderExists(folder)) CreateFolderPath(folder);
}

}  // namespace nb

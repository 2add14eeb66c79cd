// System: registering COM servers, type libraries and fonts, and restore points.
#include <cstdint>
#include <string>

#include "core/project/error_codes.h"
#include "core/system/system_codes.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/system_actions.h"
#include "sys/com_registration.h"
#include "sys/file_system.h"
#include "sys/register_font.h"
#include "sys/system_restore.h"

namespace nb {

namespace {

// Shared by RegisterActiveX and UnregisterActiveX. A missing file is reported before anything is
// loaded. The two call failures map to their own codes. Once the server is called, its 32-bit
// result is turned into a code by ServerRegistrationCode, which is given the direction as well.
int ServerRegistration(lua_State* L, bool registering) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    if (!FileExists(path)) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    std::int32_t result = 0;
    switch (CallServerRegistration(path, registering, result)) {
        case ServerCallResult::LoadFailed: return FinishWithoutResult(L, err::kErrSysLoadlibraryFailure);
        case ServerCallResult::ExportMissing: return FinishWithoutResult(L, err::kErrSysGetprocaddressFailed);
        case ServerCallResult::Called: break;
    }
    return FinishWithoutResult(L, ServerRegistrationCode(result, registering));
}

int sys_RegisterActiveX(lua_State* L) { return ServerRegistration(L, true); }
int sys_UnregisterActiveX(lua_State* L) { return ServerRegistration(L, false); }

// Checks that the file exists, then reports load and register failures with separate codes. A
// registered library reports 0.
int sys_RegisterTypeLib(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    if (!FileExists(path)) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    switch (RegisterTypeLibrary(path)) {
        case TypeLibResult::LoadFailed: return FinishWithoutResult(L, err::kErrSysCallLoadtypelib);
        case TypeLibResult::RegisterFailed: return FinishWithoutResult(L, err::kErrSysCallRegistertypelib);
        case TypeLibResult::Registered: break;
    }
    return FinishWithoutResult(L, 0);
}

// When the third argument is true, the font is added to or removed from the system's list for good
// through FontRegistrar. Otherwise it is added to or removed from the current session only.
int FontRegistration(lua_State* L, bool registering) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string path = ExpandedArgument(L, 1);
    const std::string name = CheckString(L, 2);
    const bool permanent = OptionalBoolean(L, 3, Nil::IsValue, false);
    if (permanent) {
        // Only the permanent branch needs the font name, and an empty name there stops the call
        // before FontRegistrar is used. The file-exists check below applies only to the session
        // branch.
        if (name.empty()) return FinishWithoutResult(L, err::kErrSysEmptyFontName);
        FontRegistrar font;
        font.fontFile = path;
        font.fontName = name;
        // FontServiceCode maps the registrar's result, and the direction decides which codes are
        // used.
        return FinishWithoutResult(L, FontServiceCode(registering ? font.Register() : font.Unregister(), registering));
    }
    if (!FileExists(path)) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    if (registering) return FinishWithoutResult(L, AddSessionFont(path, true) ? 0 : err::kErrSysAddFontFailureTable);
    return FinishWithoutResult(L, RemoveSessionFont(path, true) ? 0 : err::kErrSysRemoveFontFailureTable);
}

int sys_RegisterFont(lua_State* L) { return FontRegistration(L, true); }
int sys_UnregisterFont(lua_State* L) { return FontRegistration(L, false); }

// The last error is always 0, and the result is the availability as a boolean.
int sys_IsSystemRestoreAvailable(lua_State* L) {
    ResetLastErrorViaScript(L);
    const bool available = SystemRestore().IsAvailable();
    SetLastErrorViaScript(L, 0);
    lua_pushboolean(L, available ? 1 : 0);
    return 1;
}

int sys_SetRestorePoint(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 4);
    const int eventType = GetInteger(L, 1);
    const int pointType = GetInteger(L, 2);
    // The script's integer is widened to 64 bits for the sequence number.
    const auto sequence = static_cast<std::int64_t>(GetInteger(L, 3));
    const std::string description = CheckString(L, 4);
    SystemRestore restore;
    // On failure the script receives -1, with the last error taken from the restore status. On
    // success it receives the sequence number the system assigned.
    if (!restore.SetRestorePoint(eventType, pointType, sequence, description)) {
        SetLastErrorViaScript(L, RestoreStatusCode(restore.status));
        lua_pushnumber(L, -1);
        return 1;
    }
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, static_cast<double>(restore.sequenceNumber));
    return 1;
}

int sys_RemoveRestorePoint(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const auto sequence = static_cast<std::int64_t>(GetInteger(L, 1));
    SystemRestore restore;
    const bool removed = restore.RemoveRestorePoint(sequence);
    // A failed removal reports the status code that the failed call left in `restore`.
    return FinishWithoutResult(L, removed ? 0 : RestoreStatusCode(restore.status));
}

const luaL_Reg kSystemChangeActions[] = {
    {"RegisterActiveX", sys_RegisterActiveX},
    {"UnregisterActiveX", sys_UnregisterActiveX},
    {"RegisterTypeLib", sys_RegisterTypeLib},
    {"RegisterFont", sys_RegisterFont},
    {"UnregisterFont", sys_UnregisterFont},
    {"IsSystemRestoreAvailable", sys_IsSystemRestoreAvailable},
    {"SetRestorePoint", sys_SetRestorePoint},
    {"RemoveRestorePoint", sys_RemoveRestorePoint},
    {nullptr, nullptr},
};

}  // namespace

// Registers under the same "System" name as the info and process families.
void RegisterSystemChangeActions(lua_State* L) { RegisterNamespace(L, "System", kSystemChangeActions); }

}  // namespace nb

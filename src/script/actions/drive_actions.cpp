// Drive: drive types, sizes, serial numbers and labels.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>

#include "core/system/drive_text.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/table_fields.h"
#include "sys/drive_info.h"

namespace nb {

namespace {

std::string DriveArgument(lua_State* L) {
    CheckArgCount(L, 1);
    return NormalizeDriveRoot(CheckString(L, 1));
}

enum class SpaceKind { Free, Total, Used };

// Failure is declared both when ReadDriveSpace fails and when free exceeds total. This guard keeps
// total - free below from wrapping around as an unsigned value. On failure the result is -1, with
// the given error code.
int FinishWithSpace(lua_State* L, SpaceKind kind, int failure) {
    ResetLastErrorViaScript(L);
    const std::string root = DriveArgument(L);
    DriveSpace space;
    const bool ok = ReadDriveSpace(root, space) && space.free <= space.total;
    SetLastErrorViaScript(L, ok ? 0 : failure);
    if (!ok) {
        lua_pushnumber(L, -1);
        return 1;
    }
    // All three kinds read the same DriveSpace, and Used is derived from it rather than read.
    // MegabytesWithOneDecimal then turns the byte count into the number the script receives.
    const std::uint64_t bytes = kind == SpaceKind::Free    ? space.free
                                : kind == SpaceKind::Total ? space.total
                                                           : space.total - space.free;
    lua_pushnumber(L, MegabytesWithOneDecimal(bytes));
    return 1;
}

// The error code is always 0, even when LogicalDriveRoots returns an empty list and
// PushNameListOrNil pushes nil.
int drv_Enumerate(lua_State* L) {
    ResetLastErrorViaScript(L);
    const auto roots = LogicalDriveRoots();
    SetLastErrorViaScript(L, 0);
    PushNameListOrNil(L, roots);
    return 1;
}

// GetDriveTypeA's result is pushed unchanged, and the error code stays 0 even for DRIVE_UNKNOWN or
// DRIVE_NO_ROOT_DIR. A script has to check the returned type itself.
int drv_GetType(lua_State* L) {
    ResetLastErrorViaScript(L);
    const std::string root = DriveArgument(L);
    const UINT type = ::GetDriveTypeA(root.c_str());
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, type);
    return 1;
}

int drv_GetFreeSpace(lua_State* L) { return FinishWithSpace(L, SpaceKind::Free, err::kErrDrvCalculatingFreeSpace); }
int drv_GetSize(lua_State* L) { return FinishWithSpace(L, SpaceKind::Total, err::kErrDrvCalculatingTotalSize); }
int drv_GetUsedSpace(lua_State* L) { return FinishWithSpace(L, SpaceKind::Used, err::kErrDrvCalculatingUsedSpace); }

// The table is fully built before the error code is reset to 0. A failed read gives nil with
// kErrDrvGettingVolumeInfo.
int drv_GetInformation(lua_State* L) {
    ResetLastErrorViaScript(L);
    const std::string root = DriveArgument(L);
    VolumeInfo info;
    if (!ReadVolumeInfo(root, info)) {
        SetLastErrorViaScript(L, err::kErrDrvGettingVolumeInfo);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetStringField(L, "Label", info.label);
    SetStringField(L, "FileSystem", info.fileSystem);
    SetNumberField(L, "SerialNumber", info.serialNumber);
    SetStringField(L, "DisplayName", info.displayName);
    SetLastErrorViaScript(L, 0);
    return 1;
}

// Because && short-circuits, EjectDrive runs only for a three-character root whose second
// character is a colon. Any other root sets kErrDrvEject without an attempt.
int drv_Eject(lua_State* L) {
    ResetLastErrorViaScript(L);
    const std::string root = DriveArgument(L);
    // Only a drive letter has a CD-audio device; a network root never opens.
    const bool letter = root.size() == 3 && root[1] == ':';
    SetLastErrorViaScript(L, letter && EjectDrive(root[0]) ? 0 : err::kErrDrvEject);
    return 0;
}

const luaL_Reg kDriveActions[] = {
    {"Enumerate", drv_Enumerate},
    {"GetType", drv_GetType},
    {"GetFreeSpace", drv_GetFreeSpace},
    {"GetSize", drv_GetSize},
    {"GetUsedSpace", drv_GetUsedSpace},
    {"GetInformation", drv_GetInformation},
    {"Eject", drv_Eject},
    {nullptr, nullptr},
};

}  // namespace

void RegisterDriveActions(lua_State* L) { RegisterNamespace(L, "Drive", kDriveActions); }

}  // namespace nb

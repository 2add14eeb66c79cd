// Folder: creating, renaming, removing and inspecting folders, and the
// process's current folder.
#include "script/actions/namespaces.h"

#include <windows.h>

#include <string>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/current_folder.h"
#include "sys/file_attributes.h"
#include "sys/file_rename.h"
#include "sys/file_system.h"

namespace nb {

namespace {

constexpr int kInvalidDestination = 1020;  // ERR_INVALID_DESTINATION_SPECIFIED
constexpr int kUnknownError = 1034;        // ERR_UNKNOWN_ERROR
constexpr int kCreateFolder = 2200;        // ERR_FLD_CREATE_FOLDER
constexpr int kFolderMissing = 2201;       // ERR_FLD_FOLDER_DOES_NOT_EXIST
constexpr int kNotAFolder = 2202;          // ERR_FLD_PATH
constexpr int kDeleteFolder = 2203;        // ERR_FLD_DELETE
constexpr int kSetCurrent = 2204;          // ERR_FLD_SET_CURRENT
constexpr int kDestinationExists = 2205;   // ERR_FLD_DESTINATION_EXISTS
constexpr int kInvalidCharacters = 2206;   // ERR_FLD_NAME_HAS_INVALID_CHAR
constexpr RenameCodes kRenameCodes{kInvalidDestination, kFolderMissing, kInvalidCharacters, kDestinationExists,
                                  kUnknownError};

int folder_Create(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithoutResult(L, CreateFolderPath(ExpandedArgument(L, 1)) ? 0 : kCreateFolder);
}

int folder_Delete(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const DWORD attributes = ReadAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FinishWithoutResult(L, kFolderMissing);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FinishWithoutResult(L, kNotAFolder);
    return FinishWithoutResult(L, ::RemoveDirectoryA(path.c_str()) ? 0 : kDeleteFolder);
}

int folder_DoesExist(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const DWORD attributes = ReadAttributes(ExpandedArgument(L, 1));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    const bool isFolder = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    SetLastErrorViaScript(L, exists && !isFolder ? kNotAFolder : 0);
    lua_pushboolean(L, isFolder ? 1 : 0);
    return 1;
}

int folder_GetCurrent(lua_State* L) {
    ResetLastErrorViaScript(L);
    SetLastErrorViaScript(L, 0);
    PushText(L, CurrentFolder());
    return 1;
}

int folder_Rename(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string source = ExpandedArgument(L, 1);
    const std::string destination = ExpandedArgument(L, 2);
    return FinishWithoutResult(L, RenameCode(RenamePath(source, destination), kRenameCodes));
}

int folder_SetCurrent(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithoutResult(L, SetCurrentFolder(ExpandedArgument(L, 1)) ? 0 : kSetCurrent);
}

const luaL_Reg kFolderActions[] = {
    {"Create", folder_Create},
    {"Delete", folder_Delete},
    {"DoesExist", folder_DoesExist},
    {"GetCurrent", folder_GetCurrent},
    {"Rename", folder_Rename},
    {"SetCurrent", folder_SetCurrent},
    {nullptr, nullptr},
};

}  // namespace

void RegisterFolderActions(lua_State* L) { RegisterNamespace(L, "Folder", kFolderActions); }

}  // namespace nb

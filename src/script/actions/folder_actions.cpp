// Folder: creating, renaming, removing and inspecting folders, and the
// process's current folder.
#include "core/project/error_codes.h"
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

// The initializer is positional, so each error must sit at the member of RenameCodes it answers.
// Reordering RenameCodes changes which folder error RenameCode picks.
constexpr RenameCodes kRenameCodes{err::kErrInvalidDestinationSpecified, err::kErrFldFolderDoesNotExist, err::kErrFldNameHasInvalidChar, err::kErrFldDestinationExists,
                                  err::kErrUnknownError};

int folder_Create(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    // CreateFolderPath reports only success or failure, so every failure becomes
    // kErrFldCreateFolder.
    return FinishWithoutResult(L, CreateFolderPath(ExpandedArgument(L, 1)) ? 0 : err::kErrFldCreateFolder);
}

int folder_Delete(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    // Attributes are read first so that a missing path and a path that is a file get separate
    // errors before any removal is tried.
    const DWORD attributes = ReadAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FinishWithoutResult(L, err::kErrFldFolderDoesNotExist);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FinishWithoutResult(L, err::kErrFldPath);
    // RemoveDirectoryA removes only an empty directory, so a folder with contents ends in
    // kErrFldDelete.
    return FinishWithoutResult(L, ::RemoveDirectoryA(path.c_str()) ? 0 : err::kErrFldDelete);
}

int folder_DoesExist(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const DWORD attributes = ReadAttributes(ExpandedArgument(L, 1));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    const bool isFolder = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    // A file at the path answers false with kErrFldPath, while an absent path answers false with
    // no error, so scripts can tell the two apart.
    SetLastErrorViaScript(L, exists && !isFolder ? err::kErrFldPath : 0);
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
    // The current folder belongs to the whole process, so this changes how later relative paths
    // resolve in every action.
    return FinishWithoutResult(L, SetCurrentFolder(ExpandedArgument(L, 1)) ? 0 : err::kErrFldSetCurrent);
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

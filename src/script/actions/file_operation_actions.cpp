// The File and Folder actions driven by the copy, move, delete, install and
// find engines; they join the File and Folder tables.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kFileOperationActions[] = {
    {nullptr, nullptr},
};

const luaL_Reg kFolderOperationActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterFileOperationActions(lua_State* L) {
    RegisterNamespace(L, "File", kFileOperationActions);
    RegisterNamespace(L, "Folder", kFolderOperationActions);
}

}  // namespace nb

// Folder: creating, renaming and inspecting folders.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kFolderActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterFolderActions(lua_State* L) { RegisterNamespace(L, "Folder", kFolderActions); }

}  // namespace nb

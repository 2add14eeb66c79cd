// Drive: drive types, sizes, serial numbers and labels.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kDriveActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterDriveActions(lua_State* L) { RegisterNamespace(L, "Drive", kDriveActions); }

}  // namespace nb

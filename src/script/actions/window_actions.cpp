// Window: finding and changing top-level windows.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kWindowActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterWindowActions(lua_State* L) { RegisterNamespace(L, "Window", kWindowActions); }

}  // namespace nb

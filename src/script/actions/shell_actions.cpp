// Shell: special folders, shortcuts and shell execution.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kShellActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterShellActions(lua_State* L) { RegisterNamespace(L, "Shell", kShellActions); }

}  // namespace nb

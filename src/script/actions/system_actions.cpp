// System: operating system, memory, processes, dates and restarts.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kSystemActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterSystemActions(lua_State* L) { RegisterNamespace(L, "System", kSystemActions); }

}  // namespace nb

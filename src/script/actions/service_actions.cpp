// Service: Windows services through the service control manager.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kServiceActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterServiceActions(lua_State* L) { RegisterNamespace(L, "Service", kServiceActions); }

}  // namespace nb

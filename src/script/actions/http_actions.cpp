// HTTP: downloads, sizes, form posts and connection tests, plain and secure.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kHttpActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterHttpActions(lua_State* L) { RegisterNamespace(L, "HTTP", kHttpActions); }

}  // namespace nb

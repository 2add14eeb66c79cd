// File: single-file actions, running programs and opening documents.
#include "script/actions/namespaces.h"

#include "script/action_frame.h"

namespace nb {

namespace {

const luaL_Reg kFileActions[] = {
    {nullptr, nullptr},
};

}  // namespace

void RegisterFileActions(lua_State* L) { RegisterNamespace(L, "File", kFileActions); }

}  // namespace nb

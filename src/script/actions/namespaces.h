#pragma once
// The action namespaces and the one table that registers them in order.
#include "script/lua.h"

namespace nb {

void RegisterDebugActions(lua_State* L);
void RegisterApplicationActions(lua_State* L);

// The built-in Debug.GetTraceMode; the line hook reads the trace flag directly
// while this function is still the one in place.
int DebugGetTraceMode(lua_State* L);

// Registers every namespace, in the order scripts have always seen them.
void RegisterAllNamespaces(lua_State* L);

}  // namespace nb

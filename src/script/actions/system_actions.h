#pragma once
// The System namespace comes in three families, each adding its actions to
// the one System table.
#include "session/lua.h"

namespace nb {

// Dates, times, the operating system, display, memory, network and user.
void RegisterSystemInfoActions(lua_State* L);
// Processes and the restart.
void RegisterSystemProcessActions(lua_State* L);
// COM and type-library registration, fonts, restore points.
void RegisterSystemChangeActions(lua_State* L);

}  // namespace nb

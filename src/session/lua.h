#pragma once
// The interpreter's headers. Lua is compiled as C++ in every build of ours, so
// its functions have C++ linkage and a script error unwinds as an exception.
#ifdef NB_LUA_SYSTEM_HEADERS
#include <lua5.1/lauxlib.h>
#include <lua5.1/lua.h>
#include <lua5.1/lualib.h>
#else
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
#endif

/* A sample action plug-in: the namespace Sample with two actions.
     Sample.Add(a, b)     -> a + b
     Sample.Greet(name)   -> "Hello, " .. name .. "!"
   Greet keeps its greeting in an upvalue, to show that closures work as
   they do in Lua itself. */
#include "novabridge_plugin.h"

static int sample_add(lua_State* L) {
    lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
    return 1;
}

static int sample_greet(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_pushfstring(L, "%s%s!", lua_tostring(L, lua_upvalueindex(1)), name);
    return 1;
}

static const luaL_Reg sample_actions[] = {
    {"Add", sample_add},
    {NULL, NULL},
};

int qbPlg_Action_RegisterActions(lua_State* L) {
    luaL_register(L, "Sample", sample_actions);
    lua_pushstring(L, "Hello, ");
    lua_pushcclosure(L, sample_greet, 1);
    lua_setfield(L, -2, "Greet");
    return 0;
}

int qbPlg_GetSDKVersion(void) { return NB_PLUGIN_SDK_VERSION; }

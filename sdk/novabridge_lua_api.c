/* The interpreter's C API for a plug-in, bound to the program that loaded
   it. The engine exports these functions under their Lua names; a publisher
   may rename the engine's program, so instead of an import library naming
   one program file, each function here finds its export in the process's
   own program the first time it is called. */
#include <stdarg.h>
#include <stdio.h>
#include <windows.h>

#include "lauxlib.h"
#include "lua.h"

static void* nb_resolve(const char* name) {
    FARPROC target = GetProcAddress(GetModuleHandleA(NULL), name);
    if (!target) {
        char message[200];
        snprintf(message, sizeof message, "This program offers no Lua function %s to its plug-ins.", name);
        FatalAppExitA(0, message);
    }
    return (void*)target;
}

#define NB_LUA_FUNCTION(result, name, parameters, arguments)                 \
    result name parameters {                                                \
        static result(*target) parameters;                                  \
        if (!target) target = (result(*) parameters)nb_resolve(#name);      \
        return target arguments;                                            \
    }
#define NB_LUA_PROCEDURE(name, parameters, arguments)                       \
    void name parameters {                                                  \
        static void(*target) parameters;                                    \
        if (!target) target = (void(*) parameters)nb_resolve(#name);        \
        target arguments;                                                   \
    }
#include "novabridge_lua_api.h"

const char* lua_pushfstring(lua_State* L, const char* fmt, ...) {
    va_list arguments;
    const char* text;
    va_start(arguments, fmt);
    text = lua_pushvfstring(L, fmt, arguments);
    va_end(arguments);
    return text;
}

int luaL_error(lua_State* L, const char* fmt, ...) {
    va_list arguments;
    va_start(arguments, fmt);
    luaL_where(L, 1);
    lua_pushvfstring(L, fmt, arguments);
    va_end(arguments);
    lua_concat(L, 2);
    return lua_error(L);
}

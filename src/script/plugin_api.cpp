// The interpreter's C API exported from the engine under its own names with C
// linkage, for action plug-ins (sdk/novabridge_lua_api.h lists them). The
// engine's Lua is compiled as C++, so each export forwards to the engine's
// function through the plug-in guard. The functions that take a C function of the plug-in hand the
// engine a closure that calls it inside a boundary.
#include <cstdarg>
#include <cstddef>

#include "script/plugin_api.h"
#include "script/plugin_boundary.h"

namespace nb {

namespace {

struct CpcallTarget {
    lua_CFunction func;
    void* ud;
};

int RunCpcallTarget(lua_State* L) {
    const CpcallTarget* target = static_cast<const CpcallTarget*>(lua_touserdata(L, 1));
    lua_pop(L, 1);
    lua_pushlightuserdata(L, target->ud);
    return RunPluginFunction(L, target->func);
}

const luaL_Reg kNoFunctions[] = {{nullptr, nullptr}};

}  // namespace

namespace plugin_api {

void lua_pushcclosure(lua_State* L, lua_CFunction fn, int n) { PushPluginClosure(L, fn, n); }

int lua_cpcall(lua_State* L, lua_CFunction func, void* ud) {
    CpcallTarget target{func, ud};
    return ::lua_cpcall(L, RunCpcallTarget, &target);
}

// As the auxiliary library does it, with the plug-in's functions in boundaries:
// the table (found or made by name, else the one below the upvalues) gets one
// closure per entry, each with copies of the nup upvalues, which are popped.
void luaL_openlib(lua_State* L, const char* libname, const luaL_Reg* l, int nup) {
    if (libname) {
        ::luaL_openlib(L, libname, kNoFunctions, 0);
        lua_insert(L, -(nup + 1));
    }
    for (; l && l->name; ++l) {
        for (int i = 0; i < nup; ++i) lua_pushvalue(L, -nup);
        PushPluginClosure(L, l->func, nup);
        lua_setfield(L, -(nup + 2), l->name);
    }
    lua_pop(L, nup);
}

void luaL_register(lua_State* L, const char* libname, const luaL_Reg* l) {
    plugin_api::luaL_openlib(L, libname, l, 0);
}

}  // namespace plugin_api

// The exports. Each is a C function NbExport_<name>, exported as <name> by a
// linker directive (the name itself is taken by the engine's C++ function).
// The plain ones call the engine's function of the same name, the wrapped ones
// the function above. Nothing in the program calls them, and the whole-program
// optimisation cannot see the directive: externally_visible keeps them, under
// their names.
#define NB_EXPORT(result, name, parameters)                                             \
    [[maybe_unused]] static const char kExport_##name[] __attribute__((section(".drectve"), used)) = \
        " -export:" #name "=NbExport_" #name " ";                                       \
    extern "C" __attribute__((externally_visible)) result NbExport_##name parameters
#define NB_LUA_FUNCTION(result, name, parameters, arguments) \
    NB_EXPORT(result, name, parameters) {                    \
        return GuardedForPlugin([&]() { return ::name arguments; }); \
    }
#define NB_LUA_PROCEDURE(name, parameters, arguments) NB_LUA_FUNCTION(void, name, parameters, arguments)
#define NB_LUA_WRAPPED_FUNCTION(result, name, parameters, arguments) \
    NB_EXPORT(result, name, parameters) {                            \
        return GuardedForPlugin([&]() { return plugin_api::name arguments; }); \
    }
#define NB_LUA_WRAPPED_PROCEDURE(name, parameters, arguments) \
    NB_LUA_WRAPPED_FUNCTION(void, name, parameters, arguments)
#include "novabridge_lua_api.h"
#undef NB_LUA_FUNCTION
#undef NB_LUA_PROCEDURE
#undef NB_EXPORT

void KeepPluginApiExported() {}

}  // namespace nb

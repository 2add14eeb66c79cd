#pragma once
// State a namespace keeps between its actions (the XML namespace's document,
// the transfer namespaces' last errors) belongs to the interpreter the actions
// run in, not to the process: it lives in the interpreter's registry as a
// userdata, made on first use and destroyed when the interpreter closes.
#include <new>

#include "session/lua.h"

namespace nb {

// The one T of L's interpreter (coroutines share it). `key` names the state
// in the registry: the address of a variable of the namespace's own, which
// nothing else can use.
template <class T>
T& ActionState(lua_State* L, const void* key) {
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    void* existing = lua_touserdata(L, -1);
    lua_pop(L, 1);
    if (existing) return *static_cast<T*>(existing);

    void* memory = lua_newuserdata(L, sizeof(T));
    T* state = new (memory) T();
    lua_newtable(L);
    lua_pushcfunction(L, [](lua_State* S) -> int {
        static_cast<T*>(lua_touserdata(S, 1))->~T();
        return 0;
    });
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return *state;
}

}  // namespace nb

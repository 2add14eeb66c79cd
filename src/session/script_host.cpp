#include "session/script_host.h"

namespace nb {

void ScriptHost::SetGlobalString(const char* name, const std::string& value) {
    lua_State* L = State();
    lua_pushlstring(L, value.data(), value.size());
    lua_setglobal(L, name);
}

void ScriptHost::SetGlobalBoolean(const char* name, bool value) {
    lua_State* L = State();
    lua_pushboolean(L, value);
    lua_setglobal(L, name);
}

std::string ScriptHost::GetGlobalString(const char* name) {
    lua_State* L = State();
    lua_getglobal(L, name);
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

int ScriptHost::GetGlobalNumber(const char* name) {
    lua_State* L = State();
    lua_getglobal(L, name);
    int value = lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : 0;
    lua_pop(L, 1);
    return value;
}

bool ScriptHost::GetGlobalBoolean(const char* name) {
    bool value = false;
    return TryGetGlobalBoolean(name, &value) && value;
}

bool ScriptHost::TryGetGlobalBoolean(const char* name, bool* value) {
    lua_State* L = State();
    if (!L) return false;
    lua_getglobal(L, name);
    const bool found = lua_type(L, -1) == LUA_TBOOLEAN;
    if (found) *value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return found;
}

}  // namespace nb

// The interpreter's globals and errors as the session asks for them.
#include "script/lua_engine.h"

#include <cstdlib>

namespace nb {

namespace {

const char kErrorMessagesTable[] = "_tblErrorMessages";

}  // namespace

// Pushes the text as the error value and lets lua_error unwind to the enclosing protected call;
// control does not come back here.
void LuaScriptHost::RaiseError(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
    lua_error(L);
    std::abort();  // lua_error does not return
}

void LuaScriptHost::ClearErrorMessages() {
    lua_newtable(state_);
    lua_setglobal(state_, kErrorMessagesTable);
}

// Adds to the existing table instead of replacing it. Keys are stored raw, so no metamethods run,
// and a key that is already present is overwritten; if the global is not a table (nil, or changed
// by a script), a fresh table is made first.
void LuaScriptHost::PublishErrorMessages(const std::map<std::int32_t, std::string>& messages) {
    lua_State* L = state_;
    lua_getglobal(L, kErrorMessagesTable);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        // Keeps a second reference on the stack, so the loop still holds the table after
        // lua_setglobal pops one.
        lua_pushvalue(L, -1);
        lua_setglobal(L, kErrorMessagesTable);
    }
    for (const auto& entry : messages) {
        lua_pushlstring(L, entry.second.data(), entry.second.size());
        lua_rawseti(L, -2, entry.first);
    }
    lua_pop(L, 1);
}

void LuaScriptHost::SetGlobalString(const char* name, const std::string& value) {
    lua_pushlstring(state_, value.data(), value.size());
    lua_setglobal(state_, name);
}

void LuaScriptHost::SetGlobalBoolean(const char* name, bool value) {
    lua_pushboolean(state_, value);
    lua_setglobal(state_, name);
}

std::string LuaScriptHost::GetGlobalString(const char* name) {
    lua_getglobal(state_, name);
    // lua_isstring is also true for numbers, so a numeric global comes back converted (5 as "5");
    // any other type gives an empty string.
    std::string value = lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "";
    lua_pop(state_, 1);
    return value;
}

int LuaScriptHost::GetGlobalNumber(const char* name) {
    lua_getglobal(state_, name);
    // The cast truncates toward zero (2.9 gives 2, -2.9 gives -2), and numeric strings pass
    // lua_isnumber; a non-number gives 0, the same as a real 0.
    const int value = lua_isnumber(state_, -1) ? static_cast<int>(lua_tonumber(state_, -1)) : 0;
    lua_pop(state_, 1);
    return value;
}

bool LuaScriptHost::TryGetGlobalBoolean(const char* name, bool* value) {
    if (!state_) return false;
    lua_getglobal(state_, name);
    // Only an actual boolean counts: nil, numbers or strings report not found and leave *value as
    // the caller set it.
    const bool found = lua_type(state_, -1) == LUA_TBOOLEAN;
    if (found) *value = lua_toboolean(state_, -1) != 0;
    lua_pop(state_, 1);
    return found;
}

}  // namespace nb

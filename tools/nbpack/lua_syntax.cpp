#include "lua_syntax.h"

#include <memory>

#include "session/lua.h"

namespace nbpack {

std::string LuaSyntaxError(const std::string& shownPath, const std::string& scriptText) {
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
    if (!state) return shownPath + ": cannot create a Lua state";
    // Lua shortens long chunk names; a one-character name ("=" shows it as
    // it is) is replaced by the whole path afterwards.
    if (luaL_loadbuffer(state.get(), scriptText.data(), scriptText.size(), "=?") == 0) return {};
    const char* message = lua_tostring(state.get(), -1);
    if (message == nullptr) return shownPath + ": cannot compile the script";
    const std::string text = message;
    return text.rfind("?:", 0) == 0 ? shownPath + text.substr(1) : shownPath + ": " + text;
}

}  // namespace nbpack

#include "lua_syntax.h"

#include <cctype>
#include <memory>

// The interpreter's own headers, as the plug-in SDK includes them (nb_lua
// puts them on the include path in both builds). Lua is compiled as C++ in
// both, so they are included without extern "C".
#include "lauxlib.h"
#include "lua.h"

namespace nbpack {

LuaSyntaxProblem FindLuaSyntaxProblem(const std::string& scriptText) {
    LuaSyntaxProblem problem;
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
    if (!state) {
        problem.found = true;
        problem.message = "cannot create a Lua state";
        return problem;
    }
    // Lua shortens long chunk names; a one-character name ("=" shows it as
    // it is) leaves "?:line: message", which the callers word themselves.
    if (luaL_loadbuffer(state.get(), scriptText.data(), scriptText.size(), "=?") == 0) return problem;
    problem.found = true;
    const char* message = lua_tostring(state.get(), -1);
    if (message == nullptr) {
        problem.message = "cannot compile the script";
        return problem;
    }
    std::string text = message;
    if (text.rfind("?:", 0) == 0) {
        std::size_t at = 2;
        int line = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) line = line * 10 + (text[at++] - '0');
        if (at > 2 && text.compare(at, 2, ": ") == 0) {
            problem.line = line;
            text.erase(0, at + 2);
        }
    }
    problem.message = text;
    return problem;
}

std::string LuaSyntaxError(const std::string& shownPath, const std::string& scriptText) {
    const LuaSyntaxProblem problem = FindLuaSyntaxProblem(scriptText);
    if (!problem.found) return {};
    if (problem.line == 0) return shownPath + ": " + problem.message;
    return shownPath + ":" + std::to_string(problem.line) + ": " + problem.message;
}

}  // namespace nbpack

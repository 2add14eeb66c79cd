#pragma once
// Compiles a script without running it, to find syntax errors.
#include <string>

namespace nbpack {

// What the compiler said about a script that does not compile.
struct LuaSyntaxProblem {
    bool found = false;
    int line = 0;         // the script's own line (1-based), 0 when Lua names none
    std::string message;  // Lua's words without the chunk name and line
};

LuaSyntaxProblem FindLuaSyntaxProblem(const std::string& scriptText);

// Empty when the script compiles, else "file:line: message" as Lua words it.
std::string LuaSyntaxError(const std::string& shownPath, const std::string& scriptText);

}  // namespace nbpack

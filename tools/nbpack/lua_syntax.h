#pragma once
// Compiles a script without running it, to find syntax errors.
#include <string>

namespace nbpack {

// Empty when the script compiles, else "file:line: message" as Lua words it.
std::string LuaSyntaxError(const std::string& shownPath, const std::string& scriptText);

}  // namespace nbpack

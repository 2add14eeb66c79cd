#pragma once
// Application.RunScriptFile and Application.LoadScript run a file through the
// interpreter's own dofile or require, looked up when they run, and report
// only a code: the file's errors are never shown.
#include <string>

#include "session/lua.h"

namespace nb {

// Calls the global function `loader` in protected mode with the path: 0 on
// success, 2900 when the global is not a function, 2901 for a run-time error
// (syntax errors inside the file included), 2902 when memory ran out. A file
// that ended the session (Application.Exit) still ends the calling script.
int CallScriptLoader(lua_State* L, const char* loader, const std::string& path);

}  // namespace nb

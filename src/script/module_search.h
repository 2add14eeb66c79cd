#pragma once
// How require finds script files. Scripts are written for the older
// interpreter, whose require took the global LUA_PATH and put the name into
// each of its templates as written. The interpreter we run reads package.path
// instead and turns every dot of a name into a folder separator, so a full
// path ("C:\My.App\script.lua") would name a file that does not exist.
#include <string>

#include "session/lua.h"

namespace nb {

// Puts a searcher in front of the interpreter's own file searchers (after the
// preloaded modules): it fills the name, unchanged, into each template of the
// global LUA_PATH, or of package.path when LUA_PATH is not a text, and loads
// the first file that can be read. Names it does not find go on to the
// interpreter's own searchers.
void InstallVerbatimModuleSearcher(lua_State* L);

// Sets package.path, so the interpreter's own searchers use the same templates.
void SetModuleSearchPath(lua_State* L, const std::string& templates);

}  // namespace nb

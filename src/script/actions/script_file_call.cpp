/*
 * Runs a loader global with a path under lua_pcall and turns the outcome into an action code,
 * leaving the stack as it was.
 */
#include "script/actions/script_file_call.h"

#include "core/project/error_codes.h"
#include "core/script/script_text.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"

namespace nb {

namespace {

bool EndsSession(lua_State* L) {
    const RunState* run = SessionOf(L);
    return run && run->exitRequested && lua_type(L, -1) == LUA_TSTRING && IsNoReportError(lua_tostring(L, -1));
}

}  // namespace

int CallScriptLoader(lua_State* L, const char* loader, const std::string& path) {
    const int top = lua_gettop(L);
    lua_getglobal(L, loader);
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, top);
        return err::kErrFcnInternalError;
    }
    lua_pushlstring(L, path.data(), path.size());
    const int status = lua_pcall(L, 1, 0, 0);
    if (status == 0) {
        lua_settop(L, top);
        return kLibraryCallOk;
    }
    // An exit request's silent error is raised again so the caller ends too; other errors are
    // dropped.
    if (EndsSession(L)) lua_error(L);
    lua_settop(L, top);
    return status == LUA_ERRMEM ? err::kErrFcnMemoryAllocationError : err::kErrFcnRuntimeError;
}

}  // namespace nb

/*
 * Runs each plug-in C function behind a setjmp point kept on a linked stack through `innermost`.
 * RunPluginFunction pushes a boundary, calls the function and pops the boundary on return. When an
 * exported API call catches an interpreter error, ReturnToBoundary stores it and longjmps to that
 * point, where it is rethrown after the pop. Plug-in closures carry the plug-in's function pointer
 * as their last upvalue. Registration runs under lua_cpcall, so its errors become a status and a
 * message.
 */
#include "script/plugin_boundary.h"

#include <csetjmp>

namespace nb {

struct PluginBoundary {
    std::jmp_buf jump;
    std::exception_ptr error;
    PluginBoundary* outer = nullptr;
};

namespace {

// The engine runs scripts on one thread; boundaries nest as plug-in code calls
// back into scripts that call plug-in code again.
PluginBoundary* innermost = nullptr;

int RunPluginClosure(lua_State* L) {
    lua_Debug self;
    lua_getstack(L, 0, &self);
    lua_getinfo(L, "u", &self);
    // The pointer was pushed as the last of n+1 upvalues, so index nups finds it: a closure with
    // two plug-in upvalues keeps the function at upvalue 3.
    auto fn = reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(self.nups)));
    return RunPluginFunction(L, fn);
}

struct Registration {
    lua_CFunction registerActions;
};

int RunRegistration(lua_State* L) {
    const Registration* registration = static_cast<const Registration*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    RunPluginFunction(L, registration->registerActions);
    return 0;
}

}  // namespace

PluginBoundary* InnermostPluginBoundary() { return innermost; }

void ReturnToBoundary(PluginBoundary* boundary, std::exception_ptr&& error) {
    boundary->error = std::move(error);
    std::longjmp(boundary->jump, 1);
}

int RunPluginFunction(lua_State* L, lua_CFunction fn) {
    PluginBoundary boundary;
    boundary.outer = innermost;
    innermost = &boundary;
    if (setjmp(boundary.jump) == 0) {
        const int results = fn(L);
        innermost = boundary.outer;
        return results;
    }
    // The boundary is unlinked before rethrowing, so later errors go to the outer boundary instead
    // of this finished frame.
    innermost = boundary.outer;
    std::rethrow_exception(std::move(boundary.error));
}

void PushPluginClosure(lua_State* L, lua_CFunction fn, int n) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(fn));
    lua_pushcclosure(L, RunPluginClosure, n + 1);
}

int CallPluginRegistration(lua_State* L, lua_CFunction registerActions, std::string& message) {
    Registration registration{registerActions};
    const int top = lua_gettop(L);
    const int status = lua_cpcall(L, RunRegistration, &registration);
    if (status != 0) {
        const char* text = lua_tostring(L, -1);
        message = text ? text : "(error object is not a string)";
    }
    lua_settop(L, top);
    return status;
}

}  // namespace nb

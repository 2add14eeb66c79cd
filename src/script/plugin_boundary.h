#pragma once
// Where a plug-in's code meets the interpreter. The engine's Lua is compiled
// as C++ and raises its errors as C++ exceptions, and a plug-in is a library
// of its own with its own (or no) unwinding tables: an exception thrown in the
// engine cannot pass through a plug-in's frames. So every C function of a
// plug-in runs inside a boundary: the engine's exported API functions catch an
// interpreter error before it reaches the plug-in, jump back over the
// plug-in's frames to the innermost boundary (as Lua built as C would have
// done), and the boundary raises the error again on the engine's side.
#include <exception>
#include <string>
#include <utility>

#include "session/lua.h"

namespace nb {

struct PluginBoundary;

// Calls fn(L) inside a boundary; an interpreter error raised through the
// exported API while it runs comes out of this call as the engine's own.
int RunPluginFunction(lua_State* L, lua_CFunction fn);

// Pushes fn with its n upvalues (on top of the stack) as a closure that runs
// inside a boundary; the plug-in's upvalue indexes stay as they were.
void PushPluginClosure(lua_State* L, lua_CFunction fn, int n);

// Calls the registration export of a plug-in in protected mode inside a
// boundary, with an empty stack of its own. Returns 0 or the interpreter's
// error status, with `message` set to the error's text.
int CallPluginRegistration(lua_State* L, lua_CFunction registerActions, std::string& message);

// The innermost boundary, null when no plug-in code runs; and the jump back
// to it with the error caught on the way.
PluginBoundary* InnermostPluginBoundary();
[[noreturn]] void ReturnToBoundary(PluginBoundary* boundary, std::exception_ptr&& error);

// Runs a call into the interpreter for the exported API: an error it raises
// goes to the innermost boundary. Without one (a plug-in calling from code the
// engine did not call) the error propagates as it is.
template <typename F>
auto GuardedForPlugin(F&& call) -> decltype(call()) {
    PluginBoundary* boundary = InnermostPluginBoundary();
    if (!boundary) return call();
    std::exception_ptr error;
    try {
        return call();
    } catch (...) {
        error = std::current_exception();
    }
    // Nothing with a destructor is left in this frame: the jump may skip it.
    ReturnToBoundary(boundary, std::move(error));
}

}  // namespace nb

#pragma once
// Many String, Math and Table actions hand their work to a function of the
// interpreter's own standard libraries. The function is looked up by name when
// the action runs, so a script that replaces string.sub changes String.Left as
// well, and the call's outcome becomes the action's code. The endings and the
// session-variable expansion every action family shares live here too.
#include <string>
#include <vector>

#include "core/project/error_codes.h"
#include "session/lua.h"

struct HWND__;

namespace nb {

constexpr int kLibraryCallOk = 0;

// Calls library.function (for instance "string", "sub") in protected mode with
// the `args` values on top of the stack. On success the arguments are replaced
// by exactly `results` values; on failure they are popped and nothing is left.
// Returns one of the codes above. Errors of the call never end the script, but
// a script that asked to end (the silent end error, raised by an exit inside a
// sort comparator for instance) still ends.
int CallLibraryFunction(lua_State* L, const char* library, const char* function, int args, int results);

// Pushes a script number as the integer argument of a library call: truncated
// toward zero and held to the int range, so the 32-bit interpreter (which
// would round) and the 64-bit one receive the same value.
void PushIntegerArgument(lua_State* L, double value);
void PushIntegerArgument(lua_State* L, long long value);

// The value on top of the stack read as a call's result, then popped: a
// number (0 when it is not one) or a text ("" when it is not one).
double PopNumberResult(lua_State* L);
std::string PopStringResult(lua_State* L);

// The end of a delegating action with one number (text) result: calls the
// function with the `args` values on top of the stack, sets the last error to
// the call's code through the script and pushes the first result, or 0 ("")
// when the call failed. Returns 1, the action's result count.
int FinishWithLibraryNumber(lua_State* L, const char* library, const char* function, int args);
int FinishWithLibraryString(lua_State* L, const char* library, const char* function, int args);

void PushText(lua_State* L, const std::string& text);
// A list of names as a table from 1 to n; nil when the list is empty.
void PushNameListOrNil(lua_State* L, const std::vector<std::string>& names);

// The end of an action: sets the last error to `code` through the script and
// leaves no result, or the one given. Each returns the action's result count.
int FinishWithoutResult(lua_State* L, int code);
int FinishWithNumber(lua_State* L, int code, double value);
int FinishWithBoolean(lua_State* L, int code, bool value);
int FinishWithText(lua_State* L, int code, const std::string& text);
int FinishWithNil(lua_State* L, int code);
// The names as PushNameListOrNil gives them, or nil when `code` says failure.
int FinishWithNameList(lua_State* L, int code, const std::vector<std::string>& names);

// Text with the session variables expanded; unchanged before a session is
// loaded. ExpandedArgument checks that argument `index` is a text first.
std::string Expanded(lua_State* L, const std::string& text);
std::string ExpandedArgument(lua_State* L, int index);

// The engine's main window, which owns what the shell shows; null when there
// is no session or no window.
HWND__* SessionMainWindow(lua_State* L);

}  // namespace nb

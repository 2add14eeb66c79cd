#pragma once
// What every action shares: argument checks that raise the system's own
// messages, and the outcome helpers that go through the script-visible
// functions (a script that replaces Application.SetLastError or Debug.Print
// sees every outcome and every trace line).
#include <cstdint>
#include <optional>
#include <string>

#include "session/lua.h"

namespace nb {

// Raise "%d arguments required." / "Argument %d must be of type %s." through
// the session's RaiseScriptError; they do not return on failure.
void CheckArgCount(lua_State* L, int required);
std::string CheckString(lua_State* L, int index);
bool CheckBoolean(lua_State* L, int index);
void CheckTable(lua_State* L, int index);
// The argument as a number with no check: missing or not a number reads 0.
double GetNumber(lua_State* L, int index);
// GetNumber truncated toward zero and held to the int range (NaN reads 0).
int GetInteger(lua_State* L, int index);
// GetNumber truncated toward zero as a 32-bit unsigned value. A value written
// signed (-2^31 to -1) gives its 32-bit pattern, as handles and flags do; NaN
// and anything outside both ranges reads 0.
std::uint32_t GetUInt32(lua_State* L, int index);
// True when the script passed at least `index` arguments.
inline bool HasArgument(lua_State* L, int index) { return lua_gettop(L) >= index; }

// Optional arguments. An optional argument is read when the script passed at
// least that many arguments; each action says what a nil passed in its place
// means:
//   Nil::IsValue  - the nil is read like any other value: it fails the string,
//                   boolean and table checks and reads 0 as a number;
//   Nil::IsAbsent - the nil stands for the left-out argument: the fallback.
// A left-out argument always takes the fallback.
enum class Nil { IsValue, IsAbsent };

// True when the argument takes its fallback under that rule.
bool IsLeftOut(lua_State* L, int index, Nil nil);
std::string OptionalString(lua_State* L, int index, Nil nil, const std::string& fallback = std::string());
// Strict: a given value must be a boolean.
bool OptionalBoolean(lua_State* L, int index, Nil nil, bool fallback);
// Any given value, read as a condition: false and nil are false, all else true.
bool OptionalTruth(lua_State* L, int index, Nil nil, bool fallback);
double OptionalNumber(lua_State* L, int index, Nil nil, double fallback);
// OptionalNumber truncated and held to the int range as GetInteger.
int OptionalInteger(lua_State* L, int index, Nil nil, int fallback);
// True when a table was given; a given value that is not a table fails the
// table check. The table itself is then read by the action.
bool OptionalTable(lua_State* L, int index, Nil nil);

// Arguments read only when they have the expected type: anything else (nil
// and a left-out argument included) gives nothing and the action's default
// applies. A number here is a number or a text that reads as one.
std::optional<bool> IfBoolean(lua_State* L, int index);
std::optional<double> IfNumber(lua_State* L, int index);
// A text or a number (converted), as the interpreter hands it over.
std::optional<std::string> IfString(lua_State* L, int index);

void ResetLastErrorViaScript(lua_State* L);
void SetLastErrorViaScript(lua_State* L, int code);
bool GetTraceModeViaScript(lua_State* L);
void DebugPrintViaScript(lua_State* L, const std::string& text);
// The current language's text for an error code, from _tblErrorMessages.
std::string GetErrorMessage(lua_State* L, int code);

// One namespace's actions, registered as a global table of that name.
void RegisterNamespace(lua_State* L, const char* name, const luaL_Reg* actions);

}  // namespace nb

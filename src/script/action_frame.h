#pragma once
// What every action shares: argument checks that raise the system's own
// messages, and the outcome helpers that go through the script-visible
// functions (a script that replaces Application.SetLastError or Debug.Print
// sees every outcome and every trace line).
#include <string>

#include "session/lua.h"

namespace nb {

// Raise "%d arguments required." / "Argument %d must be of type %s." through
// the setup data's RaiseScriptError; they do not return on failure.
void CheckArgCount(lua_State* L, int required);
std::string CheckString(lua_State* L, int index);
bool CheckBoolean(lua_State* L, int index);
void CheckTable(lua_State* L, int index);
double GetNumber(lua_State* L, int index);
double GetOptionalNumber(lua_State* L, int index, double fallback);
// True when the script passed at least `index` arguments.
inline bool HasArgument(lua_State* L, int index) { return lua_gettop(L) >= index; }

void ResetLastErrorViaScript(lua_State* L);
void SetLastErrorViaScript(lua_State* L, int code);
bool GetTraceModeViaScript(lua_State* L);
void DebugPrintViaScript(lua_State* L, const std::string& text);
// The current language's text for an error code, from _tblErrorMessages.
std::string GetErrorMessage(lua_State* L, int code);

// One namespace's actions, registered as a global table of that name.
void RegisterNamespace(lua_State* L, const char* name, const luaL_Reg* actions);

}  // namespace nb

/*
 * Implements the shared argument readers and outcome helpers used by script actions. A failing
 * check builds its message from the program's string table, falling back to built-in English text,
 * and hands it to the session's RaiseScriptError. The Optional readers first ask IsLeftOut, then
 * fall through to the strict or the unchecked reader. The outcome helpers look up the Application
 * or Debug function in the globals at each call and call it in protected mode, so a script's
 * replacement is used and its errors are dropped.
 */
#include "script/action_frame.h"

#include <windows.h>

#include "core/strings/numbers.h"
#include "core/text/strings.h"
#include "script/lua_engine.h"
#include "session/session.h"

namespace nb {

namespace {

// The argument messages come from the program's string table.
std::string ResourceString(unsigned id, const char* fallback) {
    // LoadStringA returns 0 when the id is not in the string table, and the fallback is used then;
    // a resource text longer than 255 characters is cut to fit the buffer.
    char buffer[256] = {};
    int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string(fallback);
}

[[noreturn]] void RaiseWrongType(lua_State* L, int index, const char* typeName) {
    // Example: index 2 and type "string" turn "Argument %d must be of type %s." into "Argument 2
    // must be of type string.".
    const std::string format = ResourceString(1, "Argument %d must be of type %s.");
    // The format is our own resource text with exactly these two fields.
    std::string message = ReplaceAll(format, "%d", std::to_string(index));
    message = ReplaceAll(message, "%s", typeName);
    SessionOf(L)->RaiseScriptError(L, message);
}

// Calls Namespace.Function with the arguments already pushed; leaves `results`
// values on the stack when it succeeded. A missing function or a failing call
// is ignored (its error value is popped).
bool CallScriptFunction(lua_State* L, const char* space, const char* function, int args, int results) {
    // The caller has already pushed args values. On each failure path, the value pushed here and
    // those arguments are popped, so the stack ends as it was before the caller pushed anything.
    lua_getglobal(L, space);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1 + args);
        return false;
    }
    lua_getfield(L, -1, function);
    // Removing the namespace table leaves the function directly above the arguments.
    lua_remove(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1 + args);
        return false;
    }
    // With args = 1, the stack [arg, fn] becomes [fn, arg], the order lua_pcall needs.
    lua_insert(L, -(args + 1));
    if (lua_pcall(L, args, results, 0) != 0) {
        // A failed lua_pcall leaves exactly one error value whatever `results` was, so one pop
        // restores the stack.
        lua_pop(L, 1);
        return false;
    }
    return true;
}

}  // namespace

void CheckArgCount(lua_State* L, int required) {
    // Extra arguments are allowed; only fewer than `required` raises the error.
    if (lua_gettop(L) >= required) return;
    const std::string format = ResourceString(2, "%d arguments required.");
    SessionOf(L)->RaiseScriptError(L, ReplaceAll(format, "%d", std::to_string(required)));
}

std::string CheckString(lua_State* L, int index) {
    // lua_isstring also accepts numbers, so 5 reads as "5". The length from lua_tolstring keeps
    // embedded NUL bytes in the result.
    if (!lua_isstring(L, index)) RaiseWrongType(L, index, "string");
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

bool CheckBoolean(lua_State* L, int index) {
    // Only a real boolean passes: nil or 0 raises here, unlike in OptionalTruth.
    if (lua_type(L, index) != LUA_TBOOLEAN) RaiseWrongType(L, index, "boolean");
    return lua_toboolean(L, index) != 0;
}

void CheckTable(lua_State* L, int index) {
    if (!lua_istable(L, index)) RaiseWrongType(L, index, "table");
}

double GetNumber(lua_State* L, int index) { return lua_tonumber(L, index); }

int GetInteger(lua_State* L, int index) { return TruncateToInt(GetNumber(L, index)); }

std::uint32_t GetUInt32(lua_State* L, int index) { return TruncateToUInt32(GetNumber(L, index)); }

bool IsLeftOut(lua_State* L, int index, Nil nil) {
    // HasArgument counts stack slots, so an explicit nil counts as given unless the rule is
    // Nil::IsAbsent.
    return !HasArgument(L, index) || (nil == Nil::IsAbsent && lua_isnil(L, index));
}

std::string OptionalString(lua_State* L, int index, Nil nil, const std::string& fallback) {
    return IsLeftOut(L, index, nil) ? fallback : CheckString(L, index);
}

bool OptionalBoolean(lua_State* L, int index, Nil nil, bool fallback) {
    return IsLeftOut(L, index, nil) ? fallback : CheckBoolean(L, index);
}

bool OptionalTruth(lua_State* L, int index, Nil nil, bool fallback) {
    return IsLeftOut(L, index, nil) ? fallback : lua_toboolean(L, index) != 0;
}

double OptionalNumber(lua_State* L, int index, Nil nil, double fallback) {
    return IsLeftOut(L, index, nil) ? fallback : GetNumber(L, index);
}

int OptionalInteger(lua_State* L, int index, Nil nil, int fallback) {
    return IsLeftOut(L, index, nil) ? fallback : GetInteger(L, index);
}

bool OptionalTable(lua_State* L, int index, Nil nil) {
    // A left-out argument returns false without any check; a given one must be a table or the
    // check raises.
    if (IsLeftOut(L, index, nil)) return false;
    CheckTable(L, index);
    return true;
}

std::optional<bool> IfBoolean(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TBOOLEAN) return std::nullopt;
    return lua_toboolean(L, index) != 0;
}

std::optional<double> IfNumber(lua_State* L, int index) {
    // lua_isnumber also accepts numeric text such as "12", which lua_tonumber then converts.
    if (!lua_isnumber(L, index)) return std::nullopt;
    return lua_tonumber(L, index);
}

std::optional<std::string> IfString(lua_State* L, int index) {
    if (!lua_isstring(L, index)) return std::nullopt;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

void ResetLastErrorViaScript(lua_State* L) { CallScriptFunction(L, "Application", "ResetLastError", 0, 0); }

void SetLastErrorViaScript(lua_State* L, int code) {
    lua_pushnumber(L, code);
    CallScriptFunction(L, "Application", "SetLastError", 1, 0);
}

bool GetTraceModeViaScript(lua_State* L) {
    // When Debug.GetTraceMode is missing or fails, nothing is left on the stack and tracing reads
    // as off.
    if (!CallScriptFunction(L, "Debug", "GetTraceMode", 0, 1)) return false;
    bool on = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return on;
}

void DebugPrintViaScript(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
    CallScriptFunction(L, "Debug", "Print", 1, 0);
}

std::string GetErrorMessage(lua_State* L, int code) {
    std::string message;
    // The code is looked up as an integer key without metamethods. A missing table or a non-string
    // entry gives an empty text; the two pops remove the entry and then the global.
    lua_getglobal(L, "_tblErrorMessages");
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, code);
        if (lua_isstring(L, -1)) message = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return message;
}

void RegisterNamespace(lua_State* L, const char* name, const luaL_Reg* actions) {
    // luaL_register leaves the namespace table on the stack; popping it keeps the caller's stack
    // unchanged.
    luaL_register(L, name, actions);
    lua_pop(L, 1);
}

}  // namespace nb

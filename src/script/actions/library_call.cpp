#include "script/actions/library_call.h"

#include <climits>
#include <string>

#include "core/project/error_codes.h"
#include "core/script/script_text.h"
#include "core/strings/numbers.h"
#include "script/action_frame.h"
#include "script/lua_engine.h"
#include "session/session.h"

namespace nb {

namespace {

// Runs protected: even a library table with a failing metamethod only means
// "no function here".
int LookUpLibraryFunction(lua_State* L) {
    lua_getglobal(L, lua_tostring(L, 1));
    if (!lua_istable(L, -1)) {
        lua_pushnil(L);
        return 1;
    }
    lua_getfield(L, -1, lua_tostring(L, 2));
    return 1;
}

bool IsSilentEnd(lua_State* L) {
    return lua_type(L, -1) == LUA_TSTRING && IsNoReportError(lua_tostring(L, -1));
}

}  // namespace

int CallLibraryFunction(lua_State* L, const char* library, const char* function, int args, int results) {
    lua_pushcfunction(L, LookUpLibraryFunction);
    lua_pushstring(L, library);
    lua_pushstring(L, function);
    if (lua_pcall(L, 2, 1, 0) != 0 || !lua_isfunction(L, -1)) {
        lua_pop(L, 1 + args);
        return err::kErrFcnInternalError;
    }
    lua_insert(L, -(args + 1));
    const int status = lua_pcall(L, args, results, 0);
    if (status == 0) return kLibraryCallOk;
    if (IsSilentEnd(L)) lua_error(L);
    lua_pop(L, 1);
    return status == LUA_ERRMEM ? err::kErrFcnMemoryAllocationError : err::kErrFcnRuntimeError;
}

void PushIntegerArgument(lua_State* L, double value) { lua_pushnumber(L, TruncateToInt(value)); }

void PushIntegerArgument(lua_State* L, long long value) {
    if (value < INT_MIN) value = INT_MIN;
    if (value > INT_MAX) value = INT_MAX;
    lua_pushnumber(L, static_cast<lua_Number>(value));
}

double PopNumberResult(lua_State* L) {
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
    lua_pop(L, 1);
    return value;
}

std::string PopStringResult(lua_State* L) {
    std::string text;
    if (lua_isstring(L, -1)) {
        size_t length = 0;
        const char* data = lua_tolstring(L, -1, &length);
        text.assign(data, length);
    }
    lua_pop(L, 1);
    return text;
}

int FinishWithLibraryNumber(lua_State* L, const char* library, const char* function, int args) {
    const int code = CallLibraryFunction(L, library, function, args, 1);
    const double result = code == kLibraryCallOk ? PopNumberResult(L) : 0.0;
    return FinishWithNumber(L, code, result);
}

int FinishWithLibraryString(lua_State* L, const char* library, const char* function, int args) {
    const int code = CallLibraryFunction(L, library, function, args, 1);
    const std::string result = code == kLibraryCallOk ? PopStringResult(L) : std::string();
    return FinishWithText(L, code, result);
}

void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

void PushNameListOrNil(lua_State* L, const std::vector<std::string>& names) {
    if (names.empty()) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    for (size_t i = 0; i < names.size(); ++i) {
        PushText(L, names[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

int FinishWithoutResult(lua_State* L, int code) {
    SetLastErrorViaScript(L, code);
    return 0;
}

int FinishWithNumber(lua_State* L, int code, double value) {
    SetLastErrorViaScript(L, code);
    lua_pushnumber(L, value);
    return 1;
}

int FinishWithBoolean(lua_State* L, int code, bool value) {
    SetLastErrorViaScript(L, code);
    lua_pushboolean(L, value ? 1 : 0);
    return 1;
}

int FinishWithText(lua_State* L, int code, const std::string& text) {
    SetLastErrorViaScript(L, code);
    PushText(L, text);
    return 1;
}

int FinishWithNil(lua_State* L, int code) {
    SetLastErrorViaScript(L, code);
    lua_pushnil(L);
    return 1;
}

int FinishWithNameList(lua_State* L, int code, const std::vector<std::string>& names) {
    SetLastErrorViaScript(L, code);
    if (code != 0) {
        lua_pushnil(L);
        return 1;
    }
    PushNameListOrNil(L, names);
    return 1;
}

std::string Expanded(lua_State* L, const std::string& text) {
    LoadedProject* project = SessionOf(L);
    return project ? project->sessionVariables.Expand(text) : text;
}

std::string ExpandedArgument(lua_State* L, int index) { return Expanded(L, CheckString(L, index)); }

HWND__* SessionMainWindow(lua_State* L) {
    const SessionWindows* windows = SessionOf(L);
    return windows ? windows->mainWindow : nullptr;
}

}  // namespace nb

// SessionVar: the session variables (names with their percent signs) as
// scripts read, change, expand and list them.
#include "script/actions/namespaces.h"

#include <string>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/lua_engine.h"
#include "session/session.h"

namespace nb {

namespace {

// Each action looks the manager up again through the session the Lua state belongs to, so no
// reference to it is kept between calls.
SessionVariableManager& Variables(lua_State* L) { return SessionOf(L)->sessionVariables; }

// Returns the argument with the session variables in it replaced by their values; the last error
// is reset first and FinishWithText reports code 0 along with the text.
int sv_Expand(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithText(L, 0, Variables(L).Expand(CheckString(L, 1)));
}

// Reads one variable by its name as written in scripts, percent signs included, and returns its
// value as text with code 0.
int sv_Get(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithText(L, 0, Variables(L).Get(CheckString(L, 1)));
}

int sv_Set(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string name = CheckString(L, 1);
    const std::string value = CheckString(L, 2);
    // Values set from a script are stored with the kRunTimeVariable kind.
    Variables(L).Set(name, value, kRunTimeVariable);
    SetLastErrorViaScript(L, 0);
    return 0;
}

int sv_Remove(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    Variables(L).Remove(CheckString(L, 1));
    SetLastErrorViaScript(L, 0);
    return 0;
}

// The last error is set to 0 before the table is built, and no argument count is checked.
int sv_DumpToTable(lua_State* L) {
    ResetLastErrorViaScript(L);
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    for (const CSessionVar& variable : Variables(L).Variables()) {
        PushText(L, variable.name);
        PushText(L, variable.value);
        // After the name and value are pushed, the new table sits at -3. Two entries with the same
        // name would leave only the later value in the table.
        lua_settable(L, -3);
    }
    return 1;
}

const luaL_Reg kSessionVarActions[] = {
    {"Expand", sv_Expand},
    {"Get", sv_Get},
    {"Set", sv_Set},
    {"Remove", sv_Remove},
    {"DumpToTable", sv_DumpToTable},
    {nullptr, nullptr},
};

}  // namespace

void RegisterSessionVarActions(lua_State* L) { RegisterNamespace(L, "SessionVar", kSessionVarActions); }

}  // namespace nb

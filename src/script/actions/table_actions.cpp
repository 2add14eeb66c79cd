// Table: concatenating, counting, inserting, removing and sorting, handed to
// the table library (looked up when they run) except Count, which walks the
// table itself so that it counts named fields too.
#include "script/actions/namespaces.h"

#include <string>

#include "script/action_frame.h"
#include "script/actions/library_call.h"

namespace nb {

namespace {

int tbl_Concat(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    CheckTable(L, 1);
    const std::string separator = CheckString(L, 2);
    const double start = OptionalNumber(L, 3, Nil::IsValue, 1.0);
    const bool hasFinish = !IsLeftOut(L, 4, Nil::IsValue);
    const double finish = GetNumber(L, 4);
    lua_pushvalue(L, 1);
    PushText(L, separator);
    PushIntegerArgument(L, start);
    if (hasFinish) PushIntegerArgument(L, finish);
    return FinishWithLibraryString(L, "table", "concat", hasFinish ? 4 : 3);
}

int tbl_Count(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    CheckTable(L, 1);
    double count = 0;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        ++count;
        lua_pop(L, 1);
    }
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, count);
    return 1;
}

int tbl_Insert(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 3);
    CheckTable(L, 1);
    lua_pushvalue(L, 1);
    PushIntegerArgument(L, GetNumber(L, 2));
    lua_pushvalue(L, 3);
    SetLastErrorViaScript(L, CallLibraryFunction(L, "table", "insert", 3, 0));
    return 0;
}

// The removed value; nil when the call failed.
int tbl_Remove(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    CheckTable(L, 1);
    lua_pushvalue(L, 1);
    PushIntegerArgument(L, GetNumber(L, 2));
    const int code = CallLibraryFunction(L, "table", "remove", 2, 1);
    if (code != kLibraryCallOk) lua_pushnil(L);
    SetLastErrorViaScript(L, code);
    return 1;
}

// Sorted with the script's comparison when a function is given, else with "<".
int tbl_Sort(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    CheckTable(L, 1);
    const bool withCompare = lua_isfunction(L, 2);
    lua_pushvalue(L, 1);
    if (withCompare) lua_pushvalue(L, 2);
    SetLastErrorViaScript(L, CallLibraryFunction(L, "table", "sort", withCompare ? 2 : 1, 0));
    return 0;
}

const luaL_Reg kTableActions[] = {
    {"Concat", tbl_Concat},
    {"Count", tbl_Count},
    {"Insert", tbl_Insert},
    {"Remove", tbl_Remove},
    {"Sort", tbl_Sort},
    {nullptr, nullptr},
};

}  // namespace

void RegisterTableActions(lua_State* L) { RegisterNamespace(L, "Table", kTableActions); }

}  // namespace nb

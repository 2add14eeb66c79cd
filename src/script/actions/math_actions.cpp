// Math: number operations handed to the math library, looked up when they run,
// with the arguments passed on exactly as the script gave them (a numeric text
// is accepted as the library accepts it). Round and HexToNumber are our own.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <cstdint>

#include "core/strings/numbers.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"

namespace nb {

namespace {

int DelegateMath(lua_State* L, const char* function, int argCount) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, argCount);
    for (int index = 1; index <= argCount; ++index) lua_pushvalue(L, index);
    return FinishWithLibraryNumber(L, "math", function, argCount);
}

int math_Abs(lua_State* L) { return DelegateMath(L, "abs", 1); }
int math_Ceil(lua_State* L) { return DelegateMath(L, "ceil", 1); }
int math_Floor(lua_State* L) { return DelegateMath(L, "floor", 1); }
int math_Sqrt(lua_State* L) { return DelegateMath(L, "sqrt", 1); }
int math_Exp(lua_State* L) { return DelegateMath(L, "exp", 1); }
int math_Log(lua_State* L) { return DelegateMath(L, "log", 1); }
int math_Log10(lua_State* L) { return DelegateMath(L, "log10", 1); }
int math_Sin(lua_State* L) { return DelegateMath(L, "sin", 1); }
int math_Cos(lua_State* L) { return DelegateMath(L, "cos", 1); }
int math_Tan(lua_State* L) { return DelegateMath(L, "tan", 1); }
int math_Atan(lua_State* L) { return DelegateMath(L, "atan", 1); }
int math_Deg(lua_State* L) { return DelegateMath(L, "deg", 1); }
int math_Rad(lua_State* L) { return DelegateMath(L, "rad", 1); }
int math_Atan2(lua_State* L) { return DelegateMath(L, "atan2", 2); }
int math_Pow(lua_State* L) { return DelegateMath(L, "pow", 2); }
int math_Max(lua_State* L) { return DelegateMath(L, "max", 2); }
int math_Min(lua_State* L) { return DelegateMath(L, "min", 2); }
int math_Mod(lua_State* L) { return DelegateMath(L, "mod", 2); }
int math_Ldexp(lua_State* L) { return DelegateMath(L, "ldexp", 2); }

// Arc cosine and arc sine exist only from −1 to 1; outside, the library is not asked.
int DelegateArc(lua_State* L, const char* function) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const double x = GetNumber(L, 1);
    if (x < -1.0 || x > 1.0) {
        SetLastErrorViaScript(L, err::kErrMathValueNotValid);
        lua_pushnumber(L, 0);
        return 1;
    }
    lua_pushvalue(L, 1);
    return FinishWithLibraryNumber(L, "math", function, 1);
}

int math_Acos(lua_State* L) { return DelegateArc(L, "acos"); }
int math_Asin(lua_State* L) { return DelegateArc(L, "asin"); }

int math_Frexp(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    lua_pushvalue(L, 1);
    const int code = CallLibraryFunction(L, "math", "frexp", 1, 2);
    if (code != kLibraryCallOk) {
        SetLastErrorViaScript(L, code);
        lua_pushnil(L);
        return 1;
    }
    const double exponent = PopNumberResult(L);
    const double mantissa = PopNumberResult(L);
    SetLastErrorViaScript(L, code);
    lua_newtable(L);
    lua_pushnumber(L, mantissa);
    lua_setfield(L, -2, "Mantissa");
    lua_pushnumber(L, exponent);
    lua_setfield(L, -2, "Exponent");
    return 1;
}

// math.random(), (min), (max) or (min, max): whichever bounds are given.
int math_Random(lua_State* L) {
    ResetLastErrorViaScript(L);
    // Both read before anything is pushed: a pushed copy would look like an argument.
    const bool hasMin = !IsLeftOut(L, 1, Nil::IsAbsent);
    const bool hasMax = !IsLeftOut(L, 2, Nil::IsAbsent);
    if (hasMin) lua_pushvalue(L, 1);
    if (hasMax) lua_pushvalue(L, 2);
    return FinishWithLibraryNumber(L, "math", "random", (hasMin ? 1 : 0) + (hasMax ? 1 : 0));
}

int math_RandomSeed(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    lua_pushvalue(L, 1);
    SetLastErrorViaScript(L, CallLibraryFunction(L, "math", "randomseed", 1, 0));
    lua_pushnumber(L, 0);
    return 1;
}

int math_Round(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const double x = GetNumber(L, 1);
    const int places = OptionalInteger(L, 2, Nil::IsAbsent, 0);
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, RoundHalfUp(x, places));
    return 1;
}

int math_HexToNumber(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::uint32_t value = ParseHexNumber(CheckString(L, 1));
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return 1;
}

const luaL_Reg kMathActions[] = {
    {"Abs", math_Abs},
    {"Acos", math_Acos},
    {"Asin", math_Asin},
    {"Atan", math_Atan},
    {"Atan2", math_Atan2},
    {"Ceil", math_Ceil},
    {"Cos", math_Cos},
    {"Deg", math_Deg},
    {"Exp", math_Exp},
    {"Floor", math_Floor},
    {"Frexp", math_Frexp},
    {"HexToNumber", math_HexToNumber},
    {"Ldexp", math_Ldexp},
    {"Log", math_Log},
    {"Log10", math_Log10},
    {"Max", math_Max},
    {"Min", math_Min},
    {"Mod", math_Mod},
    {"Pow", math_Pow},
    {"Rad", math_Rad},
    {"Random", math_Random},
    {"RandomSeed", math_RandomSeed},
    {"Round", math_Round},
    {"Sin", math_Sin},
    {"Sqrt", math_Sqrt},
    {"Tan", math_Tan},
    {nullptr, nullptr},
};

}  // namespace

void RegisterMathActions(lua_State* L) { RegisterNamespace(L, "Math", kMathActions); }

}  // namespace nb

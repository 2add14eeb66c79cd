// The argument readers every action reads its arguments with, each behind a
// script function of the test's own that reads one argument and returns what
// it read (a wrong type raises the system's message, as in an action).
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "script/action_frame.h"
#include "session_fixture.h"

namespace nb::test {
namespace {

// Pushes by length rather than as a C string, so an empty result arrives as "" and the bytes read
// back unchanged.
void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

// Reads argument `index` under the given nil rule with "fallback" as the default; index 3 lets the
// tests check that an argument counts as given only when the script passed that many.
template <int index, Nil rule>
int ReadString(lua_State* L) {
    PushText(L, OptionalString(L, index, rule, "fallback"));
    return 1;
}
template <Nil rule>
int ReadBoolean(lua_State* L) {
    lua_pushboolean(L, OptionalBoolean(L, 1, rule, true));
    return 1;
}
// Unlike ReadBoolean, which raises for any non-boolean, OptionalTruth takes any value by its Lua
// truth: under Nil::IsValue a nil reads false, while 0 and '' read true.
template <Nil rule>
int ReadTruth(lua_State* L) {
    lua_pushboolean(L, OptionalTruth(L, 1, rule, true));
    return 1;
}
template <Nil rule>
int ReadNumber(lua_State* L) {
    lua_pushnumber(L, OptionalNumber(L, 1, rule, 7.5));
    return 1;
}
template <Nil rule>
int ReadInteger(lua_State* L) {
    lua_pushnumber(L, OptionalInteger(L, 1, rule, 7));
    return 1;
}
// Returns only whether OptionalTable reported a table, so "false" means left out, and a wrong type
// shows as the raised message.
template <Nil rule>
int ReadTable(lua_State* L) {
    lua_pushboolean(L, OptionalTable(L, 1, rule));
    return 1;
}
// Pushes the string "none" for an empty optional, so a test can tell a missing read from a read of
// false or 0.
int ReadIfBoolean(lua_State* L) {
    const std::optional<bool> value = IfBoolean(L, 1);
    value ? lua_pushboolean(L, *value) : lua_pushstring(L, "none");
    return 1;
}
int ReadIfNumber(lua_State* L) {
    const std::optional<double> value = IfNumber(L, 1);
    value ? lua_pushnumber(L, *value) : lua_pushstring(L, "none");
    return 1;
}
int ReadIfString(lua_State* L) {
    const std::optional<std::string> value = IfString(L, 1);
    value ? PushText(L, *value) : lua_pushstring(L, "none");
    return 1;
}
// GetInteger and GetUInt32 take no fallback. The result goes back as a Lua number, a double, which
// holds every 32-bit value exactly, so 4294967295 prints whole.
int ReadGetInteger(lua_State* L) {
    lua_pushnumber(L, GetInteger(L, 1));
    return 1;
}
int ReadGetUInt32(lua_State* L) {
    lua_pushnumber(L, GetUInt32(L, 1));
    return 1;
}

// One script call and its expected outcome.
struct ReaderCase {
    // A Lua expression calling one registered reader, run inside pcall.
    const char* call;
    // What tostring makes of the result, or the message the call raised.
    const char* read;
};

class ActionFrame : public SessionFixture {
protected:
    ActionFrame() {
        // Maps each global name to a reader instantiation: OrNil names use Nil::IsValue, and
        // NilAbsent names use Nil::IsAbsent.
        const struct {
            const char* name;
            lua_CFunction read;
        } readers[] = {
            {"StringOrNil", ReadString<1, Nil::IsValue>},     {"StringNilAbsent", ReadString<1, Nil::IsAbsent>},
            {"ThirdString", ReadString<3, Nil::IsValue>},     {"ThirdStringNilAbsent", ReadString<3, Nil::IsAbsent>},
            {"BooleanOrNil", ReadBoolean<Nil::IsValue>},      {"BooleanNilAbsent", ReadBoolean<Nil::IsAbsent>},
            {"TruthOrNil", ReadTruth<Nil::IsValue>},          {"TruthNilAbsent", ReadTruth<Nil::IsAbsent>},
            {"NumberOrNil", ReadNumber<Nil::IsValue>},        {"NumberNilAbsent", ReadNumber<Nil::IsAbsent>},
            {"IntegerOrNil", ReadInteger<Nil::IsValue>},      {"IntegerNilAbsent", ReadInteger<Nil::IsAbsent>},
            {"TableOrNil", ReadTable<Nil::IsValue>},          {"TableNilAbsent", ReadTable<Nil::IsAbsent>},
            {"IfBoolean", ReadIfBoolean},                     {"IfNumber", ReadIfNumber},
            {"IfString", ReadIfString},                       {"Integer", ReadGetInteger},
            {"UInt32", ReadGetUInt32},
        };
        // Registers every reader as a global function of the session's Lua state when the fixture
        // is built, so each test script can call them by name.
        for (const auto& reader : readers) lua_register(L(), reader.name, reader.read);
    }

    // Runs each case as its own script and compares the global r with the case's read.
    void ExpectReads(std::initializer_list<ReaderCase> cases) {
        for (const ReaderCase& c : cases) {
            // pcall keeps a raised message from failing the script. The second line turns success
            // into tostring of the result. It turns a failure into the text from "Argument" to the
            // end, dropping the location prefix before ": ", or into the whole message when that
            // pattern does not match.
            const std::string script = std::string("ok, r = pcall(function() return ") + c.call +
                                       " end)\r\nr = ok and tostring(r) or string.match(r, ': (Argument .*)$') or r";
            // The script itself should finish with 0, since pcall catches the call's error.
            // ASSERT_EQ leaves ExpectReads on a failure and skips the remaining cases.
            ASSERT_EQ(session->RunNamedScript(script, "Client Script"), 0) << c.call;
            EXPECT_EQ(Global("r"), c.read) << c.call;
        }
    }
};

// The messages the readers raise for a wrong type, compared after ExpectReads strips the location.
constexpr char kNotString[] = "Argument 1 must be of type string.";
constexpr char kNotBoolean[] = "Argument 1 must be of type boolean.";
constexpr char kNotTable[] = "Argument 1 must be of type table.";

// With Nil::IsValue an explicit nil counts as given and fails the string check, while a number
// such as 12 is accepted as its text. Nil::IsAbsent treats nil like a missing argument and takes
// the fallback.
TEST_F(ActionFrame, OptionalTextsTakeTheFallbackOnlyWhenLeftOutOrWhereNilMeansLeftOut) {
    ExpectReads({
        {"StringOrNil()", "fallback"},
        {"StringOrNil(nil)", kNotString},
        {"StringOrNil('x')", "x"},
        {"StringOrNil('')", ""},
        {"StringOrNil(12)", "12"},
        {"StringOrNil(true)", kNotString},
        {"StringNilAbsent()", "fallback"},
        {"StringNilAbsent(nil)", "fallback"},
        {"StringNilAbsent('')", ""},
        {"StringNilAbsent(1.5)", "1.5"},
        {"StringNilAbsent({})", kNotString},
        // An argument is given when the script passed at least that many.
        {"ThirdString(nil, nil)", "fallback"},
        {"ThirdString(nil, nil, nil)", "Argument 3 must be of type string."},
        {"ThirdString(1, 2, 'c', 'extra')", "c"},
        {"ThirdStringNilAbsent(nil, nil, nil)", "fallback"},
        {"ThirdStringNilAbsent(1, 2, false)", "Argument 3 must be of type string."},
    });
}

// BooleanOrNil raises for anything but true or false, even 0 or 'true'.
TEST_F(ActionFrame, OptionalBooleansAreStrictAndTruthsTakeAnyValue) {
    ExpectReads({
        {"BooleanOrNil()", "true"},
        {"BooleanOrNil(nil)", kNotBoolean},
        {"BooleanOrNil(false)", "false"},
        {"BooleanOrNil(0)", kNotBoolean},
        {"BooleanOrNil('true')", kNotBoolean},
        {"BooleanNilAbsent()", "true"},
        {"BooleanNilAbsent(nil)", "true"},
        {"BooleanNilAbsent(false)", "false"},
        {"BooleanNilAbsent(1)", kNotBoolean},
        {"TruthOrNil()", "true"},
        {"TruthOrNil(nil)", "false"},
        {"TruthOrNil(false)", "false"},
        {"TruthOrNil(0)", "true"},
        {"TruthOrNil('')", "true"},
        {"TruthNilAbsent(nil)", "true"},
        {"TruthNilAbsent(false)", "false"},
        {"TruthNilAbsent({})", "true"},
    });
}

// A string that reads as a number, such as '2.5', converts; other values read 0 rather than
// raising. Integers truncate toward zero (2.9 to 2, -2.9 to -2, '12.9' to 12), and 1e10 is held at
// 2147483647.
TEST_F(ActionFrame, OptionalNumbersReadZeroForNilOrAnythingNotANumber) {
    ExpectReads({
        {"NumberOrNil()", "7.5"},
        {"NumberOrNil(nil)", "0"},
        {"NumberOrNil('abc')", "0"},
        {"NumberOrNil('2.5')", "2.5"},
        {"NumberOrNil(-3)", "-3"},
        {"NumberNilAbsent()", "7.5"},
        {"NumberNilAbsent(nil)", "7.5"},
        {"NumberNilAbsent(false)", "0"},
        {"IntegerOrNil()", "7"},
        {"IntegerOrNil(nil)", "0"},
        {"IntegerOrNil(2.9)", "2"},
        {"IntegerOrNil(-2.9)", "-2"},
        {"IntegerOrNil('12.9')", "12"},
        {"IntegerNilAbsent(nil)", "7"},
        {"IntegerNilAbsent(1e10)", "2147483647"},
    });
}

// Only an actual table reads true. Nil under IsValue, or any other type, raises.
TEST_F(ActionFrame, OptionalTablesAreCheckedWhenGiven) {
    ExpectReads({
        {"TableOrNil()", "false"},
        {"TableOrNil(nil)", kNotTable},
        {"TableOrNil({})", "true"},
        {"TableOrNil('x')", kNotTable},
        {"TableNilAbsent(nil)", "false"},
        {"TableNilAbsent({1})", "true"},
        {"TableNilAbsent(1)", kNotTable},
    });
}

// The If readers never raise and never take a fallback. IfNumber accepts '3.5' and IfString
// accepts 12, as Lua converts them, while IfBoolean reads only real booleans.
TEST_F(ActionFrame, TypedArgumentsAreReadOnlyWhenTheyHaveTheirType) {
    ExpectReads({
        {"IfBoolean()", "none"},
        {"IfBoolean(nil)", "none"},
        {"IfBoolean(false)", "false"},
        {"IfBoolean(true)", "true"},
        {"IfBoolean(0)", "none"},
        {"IfBoolean('true')", "none"},
        {"IfNumber()", "none"},
        {"IfNumber(-1)", "-1"},
        {"IfNumber('3.5')", "3.5"},
        {"IfNumber('x')", "none"},
        {"IfNumber(true)", "none"},
        {"IfString()", "none"},
        {"IfString(nil)", "none"},
        {"IfString('a')", "a"},
        {"IfString(12)", "12"},
        {"IfString(false)", "none"},
        {"IfString({})", "none"},
    });
}

// Every script number is a double; one outside the target range or NaN is
// never converted unchecked.
TEST_F(ActionFrame, IntegersAreTruncatedAndHeldToTheirRange) {
    // Integer truncates toward zero and clamps to the int32 range: 2147483647.5 and 1/0 give
    // 2147483647, -1e300 gives -2147483648, and NaN, a missing or a non-numeric argument gives 0.
    // UInt32 takes values from -2147483648 to 4294967295 modulo 2^32, so -1 gives 4294967295 and
    // -2147483648 gives 2147483648. Anything beyond that range, NaN or -1/0 reads 0.
    ExpectReads({
        {"Integer()", "0"},
        {"Integer('x')", "0"},
        {"Integer(3.99)", "3"},
        {"Integer(-3.99)", "-3"},
        {"Integer(2147483647.5)", "2147483647"},
        {"Integer(1e300)", "2147483647"},
        {"Integer(-1e300)", "-2147483648"},
        {"Integer(1/0)", "2147483647"},
        {"Integer(0/0)", "0"},
        {"UInt32(7.9)", "7"},
        {"UInt32(4294967295)", "4294967295"},
        {"UInt32(4294967296)", "0"},
        {"UInt32(-1)", "4294967295"},
        {"UInt32(-2147483648)", "2147483648"},
        {"UInt32(-2147483649)", "0"},
        {"UInt32(0/0)", "0"},
        {"UInt32(-1/0)", "0"},
    });
}

}  // namespace
}  // namespace nb::test

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

// The test library (tests/support/fixtures/call_target.c) as `T`.
class DllActions : public test::ActionFixture {
protected:
    DllActions() { prelude = "T = [[" + std::string(NB_CALL_TARGET_DLL) + "]]\r\nC = DLL.CallFunction\r\n"; }
};

TEST_F(DllActions, CallsBothConventionsWithEachKindOfResult) {
    const ActionCase cases[] = {
        {"C(T, 'AddStd', '2, 40', 0, 1)", "42", 0},
        {"C(T, 'SubtractCdecl', '2, 40', 1, 0)", "-38", 0},
        {"C(T, 'SubtractCdecl', '2, 40')", "-38", 0},
        {"C(T, 'Greeting', '', 2, 0)", "hello from the library", 0},
        {"C(T, 'NoText', '', 2, 1)", "", 0},
        {"C(T, 'UpperInPlace', '\"Mixed Case, kept\"', 2, 1)", "MIXED CASE, KEPT", 0},
        {"C(T, 'JoinedLength', '\"two, three\", 1, \"\"', 1)", "11", 0},
        {"C(T, 'Nothing', '5', 3, 1)", "", 0},
        // The bits of HKEY_LOCAL_MACHINE go through and come back as a signed number.
        {"C(T, 'Echo', '2147483650', 0, 1)", "-2147483646", 0},
        {"C(T, 'Echo', '-4, ', 0, 1)", "-4", 0},
        {"C(T, 'Echo', 'letters', 0, 1)", "0", 0},
        {"C(T, 'Weigh20', '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20', 0, 1)", "2870", 0},
    };
    ExpectCases(cases);
}

// The thunk puts the stack pointer back itself, so the wrong convention or a
// wrong count gives a wrong answer at worst and the script goes on.
TEST_F(DllActions, AWrongConventionOrCountLeavesTheStackWhole) {
    const ActionCase cases[] = {
        {"C(T, 'AddStd', '2, 40', 0, 0)", "42", 0},
        {"C(T, 'SubtractCdecl', '2, 40', 0, 1)", "-38", 0},
        {"type(C(T, 'AddStd', '2', 0, 1))", "string", 0},
        {"C(T, 'AddStd', '1, 2, 3, 4, 5, 6', 0, 1)", "3", 0},
        {"C(T, 'Echo', '', 0, 0) ~= nil", "true", 0},
    };
    for (int round = 0; round < 2; ++round) ExpectCases(cases);
    ASSERT_EQ(Run("local t = {} for i = 1, 20 do t[i] = C(T, 'AddStd', i .. ',' .. i, 0, i % 2) end\r\n"
                  "r = t[20] .. ' ' .. string.rep('x', 3)"),
              0);
    EXPECT_EQ(Global("r"), "40 xxx");
}

TEST_F(DllActions, MissingLibrariesAndFunctionsAreReported) {
    const struct {
        std::string expression;
        const char* result;
        int code;
    } cases[] = {
        {"C([[" + folder / "absent.dll" + "]], 'AddStd', '1, 2')", "", 2400},
        {"C('no-such-library-anywhere.dll', 'AddStd')", "", 2400},
        {"C(T, 'NoSuchFunction', '1')", "", 2401},
        // Names are exact: the library exports AddStd, not addstd.
        {"C(T, 'addstd', '1, 2', 0, 1)", "", 2401},
        // A bare name is found in the system's folders.
        {"C('kernel32.dll', 'GetCurrentProcessId', '', 0, 1) == tostring(" +
             std::to_string(::GetCurrentProcessId()) + ")",
         "true", 0},
    };
    for (const auto& c : cases) Expect(c.expression, c.result, c.code);
}

TEST_F(DllActions, SessionVariablesNameTheLibrary) {
    session->sessionVariables.Set("%TestLibrary%", NB_CALL_TARGET_DLL);
    Expect("C('%TestLibrary%', 'AddStd', '20, 22', 0, 1)", "42", 0);
}

TEST_F(DllActions, MoreThanTwentyValuesOrTooFewArgumentsEndTheScript) {
    EXPECT_EQ(Run("C(T, 'Weigh20', '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21', 0, 1)"), 1);
    EXPECT_TRUE(LogHas("Argument 3 must not hold more than 20 values. (-1)")) << LogText();
    EXPECT_EQ(Run("C(T)"), 1);
    EXPECT_TRUE(LogHas("2 arguments required. (-1)")) << LogText();
}

}  // namespace
}  // namespace nb

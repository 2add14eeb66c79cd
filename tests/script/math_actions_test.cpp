/*
 * Checks the Math script actions through ActionFixture, where each case gives an expression, its
 * expected result text and its expected last-error code. The first test calls into the script's
 * math library and covers good input, texts and nil that the library rejects, and the range checks
 * of Acos and Asin. Later tests cover Frexp's table, the bound forms of Random, rounding and
 * hexadecimal conversion, and entries of the math table replaced at run time. The last test covers
 * wrong arguments, which end the script instead of setting a code.
 */
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

class MathActions : public test::ActionFixture {};

TEST_F(MathActions, FunctionsComeFromTheMathLibrary) {
    // A rejected argument reads as 0 with code 2901. Acos and Asin outside -1..1 give 3300
    // instead. Mod keeps the sign of the dividend, so Mod(-7, 3) is -1.
    const ActionCase cases[] = {
        {"Math.Abs(-3)", "3", 0},
        {"Math.Abs('-3')", "3", 0},  // handed over as given: the library accepts numeric texts
        {"Math.Abs('three')", "0", 2901},
        {"Math.Abs(nil)", "0", 2901},
        {"Math.Ceil(1.2)", "2", 0},
        {"Math.Floor(-1.2)", "-2", 0},
        {"Math.Sqrt(16)", "4", 0},
        {"Math.Exp(0)", "1", 0},
        {"Math.Log(1)", "0", 0},
        {"Math.Log10(1000)", "3", 0},
        {"Math.Sin(0)", "0", 0},
        {"Math.Cos(0)", "1", 0},
        {"Math.Tan(0)", "0", 0},
        {"Math.Atan(0)", "0", 0},
        {"Math.Deg(math.pi)", "180", 0},
        {"Math.Rad(180) == math.pi", "true", 0},
        {"Math.Atan2(0, 1)", "0", 0},
        {"Math.Pow(2, 10)", "1024", 0},
        {"Math.Max(3, 7)", "7", 0},
        {"Math.Min(3, 7)", "3", 0},
        {"Math.Mod(7, 3)", "1", 0},
        {"Math.Mod(-7, 3)", "-1", 0},
        {"Math.Ldexp(1, 10)", "1024", 0},
        {"Math.Acos(1)", "0", 0},
        {"Math.Asin(0)", "0", 0},
        {"Math.Acos(2)", "0", 3300},
        {"Math.Asin(-1.5)", "0", 3300},
        {"Math.Acos('x')", "0", 2901},  // reads as 0 for the range check; the library refuses it
        {"Math.RandomSeed(42)", "0", 0},
        {"Math.RandomSeed('x')", "0", 2901},
    };
    ExpectCases(cases);
}

TEST_F(MathActions, FrexpGivesATable) {
    // Frexp(8) gives mantissa 0.5 and exponent 4, since 0.5 * 2^4 = 8. The variable fe is read
    // before the bad call and so holds 0. A text argument gives nil with code 2901.
    ASSERT_EQ(Run("f = Math.Frexp(8)\r\nm = f.Mantissa\r\nx = f.Exponent\r\nfe = Application.GetLastError()\r\n"
                  "bad = tostring(Math.Frexp('x'))\r\nbadCode = Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("m"), "0.5");
    EXPECT_EQ(Global("x"), "4");
    EXPECT_EQ(Global("fe"), "0");
    EXPECT_EQ(Global("bad"), "nil");
    EXPECT_EQ(Global("badCode"), "2901");
}

TEST_F(MathActions, RandomTakesWhicheverBoundsAreGiven) {
    // A fixed seed and 200 draws check every form of Random. With no bounds it gives a fraction in
    // [0, 1). One bound gives an integer from 1 to that bound. A nil lower bound acts as 1. Two
    // bounds give an integer between them. Random(0) reads as 0 with code 2901.
    ASSERT_EQ(Run("Math.RandomSeed(7)\r\nok = true\r\nseen = {}\r\n"
                  "for i = 1, 200 do\r\n"
                  "  local a, b, c, d = Math.Random(), Math.Random(3), Math.Random(nil, 2), Math.Random(5, 6)\r\n"
                  "  if a < 0 or a >= 1 or b < 1 or b > 3 or c < 1 or c > 2 or d < 5 or d > 6 then ok = false end\r\n"
                  "  if math.floor(b) ~= b or math.floor(d) ~= d then ok = false end\r\n"
                  "  seen[b] = true\r\n"
                  "end\r\n"
                  "allSeen = tostring(seen[1] and seen[2] and seen[3])\r\n"
                  "same = Math.Random(4, 4)\r\nempty = Math.Random(0)\r\nemptyCode = Application.GetLastError()"),
              0);
    // ok is a Lua boolean, so it is read with GetGlobalBoolean and not as text.
    EXPECT_TRUE(session->ScriptEngine().GetGlobalBoolean("ok"));
    EXPECT_EQ(Global("allSeen"), "true");  // one bound is the upper one: 1 to 3
    EXPECT_EQ(Global("same"), "4");
    EXPECT_EQ(Global("empty"), "0");
    EXPECT_EQ(Global("emptyCode"), "2901");
}

TEST_F(MathActions, RoundingAndHexadecimalAreComputedHere) {
    // The results match floor(x * 10^d + 0.5) / 10^d. For example, 1.25 at one decimal gives
    // floor(13)/10 = 1.3, and -2.5 gives floor(-2) = -2. A fractional decimal count is cut down
    // (2.9 acts as 2), and -1 rounds to tens. HexToNumber skips leading spaces and 0x and stops at
    // the first non-hex character, so 12zz is 0x12 = 18. It gives 4294967295 for -1 and for nine
    // digits, and reads the number 10 as the text 10, giving 16.
    const ActionCase cases[] = {
        {"Math.Round(1.25, 1)", "1.3", 0},
        {"Math.Round(-2.5)", "-2", 0},
        {"Math.Round(2.5, 0)", "3", 0},
        {"Math.Round(2.5, nil)", "3", 0},
        {"Math.Round(3.14159, 2)", "3.14", 0},
        {"Math.Round(3.14159, 2.9)", "3.14", 0},
        {"Math.Round(1255, -1)", "1260", 0},
        {"Math.Round(1.5, 400)", "1.5", 0},
        {"Math.Round(1e300, 20)", "1e+300", 0},
        {"Math.Round(7, -400)", "0", 0},
        {"Math.Round('2.4')", "2", 0},
        {"Math.HexToNumber('FF')", "255", 0},
        {"Math.HexToNumber('0x1a')", "26", 0},
        {"Math.HexToNumber('  ffffffff')", "4294967295", 0},
        {"Math.HexToNumber('-1')", "4294967295", 0},
        {"Math.HexToNumber('123456789')", "4294967295", 0},
        {"Math.HexToNumber('12zz')", "18", 0},
        {"Math.HexToNumber('zz')", "0", 0},
        {"Math.HexToNumber(10)", "16", 0},
    };
    ExpectCases(cases);
}

TEST_F(MathActions, TheLibraryIsLookedUpWhenTheActionRuns) {
    // The global math table is changed before the cases run, so the results show that each action
    // looks up its function when it is called. The missing floor gives code 2900 and the untouched
    // ceil still works.
    ASSERT_EQ(Run("math.floor = nil\r\nmath.max = function(a, b) return 'max' end"), 0);
    const ActionCase cases[] = {
        {"Math.Floor(2.5)", "0", 2900},
        {"Math.Max(1, 2)", "0", 0},  // a result that is not a number reads as 0
        {"Math.Ceil(2.5)", "3", 0},
    };
    ExpectCases(cases);
}

TEST_F(MathActions, MissingArgumentsEndTheScript) {
    // Passing too few arguments or a wrong type is a script error, not an error code. Run returns
    // 1 and the log gets a line naming the script and the line number. Random needs no arguments,
    // so that run returns 0.
    EXPECT_EQ(Run("Math.Pow(2)"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: 2 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("Math.HexToNumber({})"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 1 must be of type string. (-1)"));
    EXPECT_EQ(Run("r = Math.Random()"), 0);
}

}  // namespace
}  // namespace nb

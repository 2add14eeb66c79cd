/*
 * Runs the Table script actions, which are expected to call Lua's table library as it stands when
 * each action runs. One Lua state serves the whole test, so the Show and After helpers defined by
 * the first Run stay available to the later cases, and replacing or clearing the global table
 * affects later calls. Error 2901 marks a failure inside a library call and 2900 a missing or
 * uncallable library function.
 */
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

class TableActions : public test::ActionFixture {};

// Each case builds its own table; Show lists a table's array part.
TEST_F(TableActions, TheTableLibraryDoesTheWork) {
    // After runs a mutating action on a fresh table and returns its array part, because Insert,
    // Remove and Sort change the table in place.
    ASSERT_EQ(Run("function Show(t) return table.concat(t, ',') end\r\n"
                  "function After(f, t) f(t) return Show(t) end"),
              0);
    // Count counts every key, not only the array part: {[0], [-5], [2.5], [true]} gives 4.
    // Fractional positions are truncated, so 1.9 and 2.9 select 1 to 2, and Insert at 2.7 inserts
    // at 2. A numeric separator is converted to text, so 0 joins {1, 2} into "102". A non-function
    // comparator is ignored and the default order is used.
    const ActionCase cases[] = {
        {"Table.Count({1, 2, 3, a = 1, b = 2})", "5", 0},
        {"Table.Count({})", "0", 0},
        {"Table.Count({[0] = 1, [-5] = 2, [2.5] = 3, [true] = 4})", "4", 0},
        {"Table.Concat({'a', 'b', 'c'}, ',')", "a,b,c", 0},
        {"Table.Concat({'a', 'b', 'c'}, '-', 2)", "b-c", 0},
        {"Table.Concat({'a', 'b', 'c'}, '-', 1, 2)", "a-b", 0},
        {"Table.Concat({'a', 'b', 'c'}, '-', 1.9, 2.9)", "a-b", 0},
        {"Table.Concat({1, 2}, 0)", "102", 0},
        {"Table.Concat({}, ',')", "", 0},
        {"Table.Concat({1, {}, 3}, ',')", "", 2901},
        {"Table.Concat({'a'}, ',', nil)", "", 2901},  // a present nil reads as 0: there is no t[0]
        {"After(function(t) Table.Insert(t, 1, 0) end, {1, 2})", "0,1,2", 0},
        {"After(function(t) Table.Insert(t, 3, 'x') end, {1, 2})", "1,2,x", 0},
        {"After(function(t) Table.Insert(t, 2.7, 'x') end, {1, 2})", "1,x,2", 0},
        {"Table.Remove({'a', 'b', 'c'}, 2)", "b", 0},
        {"After(function(t) Table.Remove(t, 1) end, {'a', 'b', 'c'})", "b,c", 0},
        {"Table.Remove({}, 1)", "nil", 0},
        {"After(function(t) Table.Sort(t) end, {3, 1, 2})", "1,2,3", 0},
        {"After(function(t) Table.Sort(t, nil) end, {3, 1, 2})", "1,2,3", 0},
        {"After(function(t) Table.Sort(t, function(a, b) return a > b end) end, {3, 1, 2})", "3,2,1", 0},
        {"After(function(t) Table.Sort(t, 'not a function') end, {'b', 'a'})", "a,b", 0},
        {"Table.Sort({1, 'a', 2})", "nil", 2901},
        {"Table.Sort({2, 1}, function(a, b) error('refused') end)", "nil", 2901},
    };
    ExpectCases(cases);
}

TEST_F(TableActions, TheLibraryIsLookedUpWhenTheActionRuns) {
    // table.insert set to 5 cannot be called, giving 2900, while the replacement table.remove is
    // called with the action's arguments. Count does not depend on either function.
    ASSERT_EQ(Run("table.remove = function(t, i) return 'removed ' .. i end\r\ntable.insert = 5"), 0);
    const ActionCase cases[] = {
        {"Table.Remove({}, 3)", "removed 3", 0},
        {"Table.Insert({}, 1, 1)", "nil", 2900},
        {"Table.Count({1})", "1", 0},
    };
    ExpectCases(cases);
    ASSERT_EQ(Run("table = nil"), 0);
    const ActionCase withoutLibrary[] = {{"Table.Remove({1}, 1)", "nil", 2900}, {"Table.Concat({1}, ',')", "", 2900}};
    ExpectCases(withoutLibrary);
}

TEST_F(TableActions, AScriptEndedInsideASortComparisonStaysEnded) {
    // Run returns 0, reached stays unset and nothing is logged as a script error, so an exit
    // raised inside the comparator ends the script quietly instead of surfacing as a sort failure.
    EXPECT_EQ(Run("Table.Sort({2, 1}, function(a, b) Application.ExitScript() end)\r\nreached = 'yes'"), 0);
    EXPECT_EQ(Global("reached"), "");
    EXPECT_FALSE(LogHas("Script:")) << LogText();
}

TEST_F(TableActions, WrongArgumentsEndTheScriptWithTheSystemsMessages) {
    EXPECT_EQ(Run("Table.Count('x')"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 1 must be of type table. (-1)")) << LogText();
    EXPECT_EQ(Run("Table.Insert({}, 1)"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: 3 arguments required. (-1)"));
    EXPECT_EQ(Run("Table.Concat({}, {})"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 1: Argument 2 must be of type string. (-1)"));
}

}  // namespace
}  // namespace nb

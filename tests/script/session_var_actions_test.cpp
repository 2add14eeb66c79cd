/*
 * Tests the SessionVar actions against the session's variable store. Get returns an unknown or
 * differently cased name unchanged, and Expand resolves nested variables when it is called, so a
 * later Set shows through. Removing a name that was never set does nothing, Set creates run-time
 * variables, and DumpToTable maps each name to its value.
 */
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ActionCase;

// Adds nothing to ActionFixture; the tests use its session, runner and case checks.
class SessionVarActions : public test::ActionFixture {};

TEST_F(SessionVarActions, SetGetExpandAndRemove) {
    const ActionCase cases[] = {
        {"SessionVar.Get('%Unknown%')", "%Unknown%", 0},
        {"SessionVar.Set('%Product%', 'Widget')", "nil", 0},
        {"SessionVar.Get('%Product%')", "Widget", 0},
        {"SessionVar.Get('%product%')", "%product%", 0},
        {"SessionVar.Set('%Title%', '%Product% Update')", "nil", 0},
        {"SessionVar.Expand('[%Title%]')", "[Widget Update]", 0},
        {"SessionVar.Set('%Product%', 'Gadget')", "nil", 0},
        {"SessionVar.Expand('%Title%')", "Gadget Update", 0},
        {"SessionVar.Remove('%Product%')", "nil", 0},
        {"SessionVar.Get('%Product%')", "%Product%", 0},
        {"SessionVar.Remove('%NeverSet%')", "nil", 0},
    };
    ExpectCases(cases);
}

TEST_F(SessionVarActions, SetCreatesRunTimeVariables) {
    ASSERT_EQ(Run("SessionVar.Set('%New%', 'value')"), 0);
    ASSERT_TRUE(session->sessionVariables.Has("%New%"));
    // The category is found by scanning every variable for the one named %New%.
    for (const CSessionVar& variable : session->sessionVariables.Variables()) {
        if (variable.name == "%New%") {
            EXPECT_EQ(variable.category, kRunTimeVariable);
        }
    }
}

TEST_F(SessionVarActions, DumpToTableMapsNamesToValues) {
    session->sessionVariables.Set("%A%", "one");
    session->sessionVariables.Set("%B%", "two");
    const ActionCase cases[] = {
        {"SessionVar.DumpToTable()['%A%']", "one", 0},
        {"SessionVar.DumpToTable()['%B%']", "two", 0},
        {"SessionVar.DumpToTable()['%C%']", "nil", 0},
    };
    ExpectCases(cases);
}

}  // namespace
}  // namespace nb

#pragma once
// Tables of action calls: each case is a Lua expression, what tostring makes of
// its value, and the last error after it.
#include <gtest/gtest.h>

#include <string>

#include "session_fixture.h"

namespace nb::test {

struct ActionCase {
    const char* expression;
    const char* result;
    int code;
};

class ActionFixture : public SessionFixture {
protected:
    ActionFixture() { EnableLog(); }

    int Run(const std::string& text) { return setup->RunNamedScript(text, "Client Script", ""); }

    template <size_t N>
    void ExpectCases(const ActionCase (&cases)[N]) {
        for (const ActionCase& c : cases) {
            ASSERT_EQ(Run(std::string("r = tostring((") + c.expression + "))\r\ne = Application.GetLastError()"), 0)
                << c.expression;
            EXPECT_EQ(Global("r"), c.result) << c.expression;
            EXPECT_EQ(Global("e"), std::to_string(c.code)) << c.expression;
        }
    }
};

}  // namespace nb::test

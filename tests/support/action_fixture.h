#pragma once
// Tables of action calls: each case is a Lua expression, what tostring makes of
// its value, and the last error after it.
#include <gtest/gtest.h>

#include <initializer_list>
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

    // Runs `prelude` (a fixture's own globals, e.g. scratch paths) and then the
    // text, as the Client Script.
    int Run(const std::string& text) { return session->RunNamedScript(prelude + text, "Client Script", ""); }

    void Expect(const std::string& expression, const std::string& result, int code) {
        ASSERT_EQ(Run("r = tostring((" + expression + "))\r\ne = Application.GetLastError()"), 0) << expression;
        EXPECT_EQ(Global("r"), result) << expression;
        EXPECT_EQ(Global("e"), std::to_string(code)) << expression;
    }
    void ExpectCases(const ActionCase* begin, const ActionCase* end) {
        for (const ActionCase* c = begin; c != end; ++c) Expect(c->expression, c->result, c->code);
    }
    template <size_t N>
    void ExpectCases(const ActionCase (&cases)[N]) {
        ExpectCases(cases, cases + N);
    }
    void ExpectCases(std::initializer_list<ActionCase> cases) { ExpectCases(cases.begin(), cases.end()); }

    // A scratch file's path as a Lua string literal.
    std::string LuaPath(const std::string& name) {
        std::string quoted = "\"";
        for (char c : folder / name) {
            if (c == '\\') quoted += '\\';
            quoted += c;
        }
        return quoted + "\"";
    }

    std::string prelude;
};

}  // namespace nb::test

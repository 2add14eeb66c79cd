#include "core/script/script_text.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(ScriptText, InterpreterMessagesAreShownInTheAuthorsNumbering) {
    struct Case {
        const char* message;
        const char* context;
        const char* shown;
    } cases[] = {
        {"[string \"--@@Client Script...\"]:4: '=' expected near 'x'", "Client Script",
         "Client Script, Line 3: '=' expected near 'x'"},
        {"[string \"--@@On Next...\"]:2: boom", "Welcome> On Next", "On Next, Line 1: boom"},
        {"[string \"--@@x...\"]:2: boom", "", "Unknown, Line 1: boom"},
        // Messages without the interpreter's shape are shown as they are.
        {"[oops", "Client Script", "[oops"},
        {"[a]", "Client Script", "[a]"},
        {"[a]:x: y", "Client Script", "[a]:x: y"},
        {"[a]:12", "Client Script", "[a]:12"},
        {"Client Script, Line 3: Argument 1 must be of type string.", "Client Script",
         "Client Script, Line 3: Argument 1 must be of type string."},
        {"[", "Globals", "["},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatInterpreterError(c.message, c.context), c.shown) << c.message;
}

TEST(ScriptText, ComposedScriptsCarryTheirNameOnAMarkerLine) {
    const std::string composed = ComposeScript("", "Client Script", "a = 1\r\n  b = 2  \r\n");
    EXPECT_EQ(composed, "--@@Client Script\r\na = 1\r\n  b = 2  \r\n");
    EXPECT_EQ(TraceScriptLine(composed, 2).text, "b = 2");
    EXPECT_EQ(TraceScriptLine(composed, 2).location, "Client Script");
    EXPECT_EQ(TraceScriptLine(composed, 9).text, "");
    const std::string withPreamble = ComposeScript("x=1 ", "Globals", "y=2");
    EXPECT_EQ(TraceScriptLine(withPreamble, 0).text, "x=1");
    EXPECT_EQ(TraceScriptLine("no marker\r\nz=1", 1).location, "Unknown");
    EXPECT_EQ(SplitScriptLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace nb

/*
 * Checks the script text helpers. It covers turning an interpreter error into the host's "Name,
 * Line N: text" form and telling whether an error carries only the silent __NOREPORT__ marker. It
 * also covers composing a script behind a "--@@name" marker line and mapping its lines back. The
 * cases pin exact strings, so any change in a helper's output format shows here.
 */
#include "core/script/script_text.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// The cases show the name taken from the context, as its part after '>' ("Welcome> On Next" gives
// "On Next"), or "Unknown" when the context is empty. The line number is lowered by one for the
// marker line, so the interpreter's 4 becomes 3.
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

// True only when the marker is the whole message after zero or more position prefixes, each
// "chunk:N: " or "name, Line N: " with digits and one space. Trailing text, a lower-case marker,
// an empty chunk, a missing number or space, or an earlier line each make the message a real
// error.
TEST(ScriptText, TheSilentMarkerIsKnownHoweverItWasDecorated) {
    struct Case {
        const char* message;
        bool silent;
    } cases[] = {
        {"__NOREPORT__", true},
        // error() at level 1 and 2, in a string chunk and in a file
        {"[string \"--@@Client Script...\"]:18: __NOREPORT__", true},
        {"[string \"local e_CtrlID=5; --@@On Next...\"]:2: __NOREPORT__", true},
        {"C:\\Scripts\\include.lua:3: __NOREPORT__", true},
        // caught by pcall and raised again, each time with a position
        {"[string \"--@@Globals...\"]:9: [string \"--@@Globals...\"]:4: __NOREPORT__", true},
        // the host's form of a position
        {"Client Script, Line 17: __NOREPORT__", true},
        {"Welcome > On Next, Line 2: __NOREPORT__", true},
        // real errors that merely mention it
        {"", false},
        {"__NOREPORT", false},
        {"__NOREPORT__ ", false},
        {"__noreport__", false},
        {"x__NOREPORT__", false},
        {"not __NOREPORT__", false},
        {"failed: __NOREPORT__", false},
        {":3: __NOREPORT__", false},
        {", Line 3: __NOREPORT__", false},
        {"chunk:: __NOREPORT__", false},
        {"chunk:3:__NOREPORT__", false},
        {"chunk, Line x: __NOREPORT__", false},
        {"chunk:3: __NOREPORT__ and more", false},
        {"first line\nchunk:3: __NOREPORT__", false},
        {"[string \"--@@Client Script...\"]:18: boom", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNoReportError(c.message), c.silent) << c.message;
}

TEST(ScriptText, ComposedScriptsCarryTheirNameOnAMarkerLine) {
    // With no preamble the marker line comes first, and the body follows unchanged, its spaces and
    // CRLF line ends kept.
    const std::string composed = ComposeScript("", "Client Script", "a = 1\r\n  b = 2  \r\n");
    EXPECT_EQ(composed, "--@@Client Script\r\na = 1\r\n  b = 2  \r\n");
    EXPECT_EQ(TraceScriptLine(composed, 2).text, "b = 2");
    EXPECT_EQ(TraceScriptLine(composed, 2).location, "Client Script");
    EXPECT_EQ(TraceScriptLine(composed, 9).text, "");
    const std::string withPreamble = ComposeScript("x=1 ", "Globals", "y=2");
    EXPECT_EQ(TraceScriptLine(withPreamble, 0).text, "x=1");
    // Without a marker line the location is "Unknown".
    EXPECT_EQ(TraceScriptLine("no marker\r\nz=1", 1).location, "Unknown");
    // An empty line between two CRLFs stays as an empty entry.
    EXPECT_EQ(SplitScriptLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace nb

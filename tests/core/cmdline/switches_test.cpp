/*
 * Covers switch lookup in an argument list and the check that a hand-over file name has no path.
 * It also covers the quoting that turns arguments into a command line which SplitArguments parses
 * back.
 */
#include "core/cmdline/switches.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

const std::vector<std::string> kArgs = {"C:\\App\\novabridge.exe", "/noinit", "/NOFOCUSXYZ", "/t:C:\\Tmp",
                                        "/DATFILE:data.dat"};

// Comparison ignores case, a match is returned exactly as typed, and an empty string means no
// match. ValueAfterColon gives the text after the colon, or an empty string when there is none.
TEST(SwitchLookup, MatchesByPrefixOrExactlyAndReturnsTheArgumentAsTyped) {
    struct Case {
        const char* switchText;
        bool exact;
        const char* expected;
    } cases[] = {
        {"/NOINIT", true, "/noinit"},          // lower case still matches
        {"/NOFOCUS", false, "/NOFOCUSXYZ"},    // prefix match keeps trailing letters
        {"/NOFOCUS", true, ""},                // exact match does not
        {"/T:", false, "/t:C:\\Tmp"},
        {"/DATFILE:", false, "/DATFILE:data.dat"},
        {"/VQRC", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FindSwitch(kArgs, c.switchText, c.exact), c.expected) << c.switchText;
    EXPECT_EQ(ValueAfterColon("/VQCPS:old.exe"), "old.exe");
    EXPECT_EQ(ValueAfterColon("/VQRC"), "");
}

// Names with a drive, a directory separator of either kind, or equal to "." or ".." are refused,
// but blanks inside a name are allowed.
TEST(SwitchLookup, HandOverFileNamesMustBeBare) {
    for (const char* good : {"novabridge.exe", "x.dll", "name with blanks.exe"}) EXPECT_TRUE(IsBareFileName(good));
    for (const char* bad : {"", ".", "..", "..\\..\\x.dll", "C:\\x.exe", "sub/x.exe", "c:x.exe"})
        EXPECT_FALSE(IsBareFileName(bad)) << bad;
}

TEST(CommandLineQuoting, QuotedArgumentsSplitBackUnchanged) {
    const std::vector<std::string> cases = {"plain", "with blank", "/T:C:\\Temp\\", "say \"hi\"", "a\\\\\"b",
                                            "", "trailing\\\\", "tab\there"};
    std::string line;
    for (const std::string& arg : cases) line += QuoteArgument(arg) + " ";
    EXPECT_EQ(SplitArguments(line), cases);
    // A trailing backslash is doubled before the closing quote, so the parser does not take it as
    // escaping that quote.
    EXPECT_EQ(QuoteArgument("/T:C:\\TEMP\\"), "\"/T:C:\\TEMP\\\\\"");
}

TEST(CommandLineQuoting, HandOverUpperCasesQuotesAndDropsTheCopySwitch) {
    const std::vector<std::string> args = {"C:\\New\\nb_new.exe", "/vqcps:novabridge.exe", "/t:C:\\Temp\\",
                                           "extra arg"};
    // The program path and the /vqcps switch are dropped, and /VQDEL: with the given name comes
    // first. The remaining arguments are upper-cased and each one is quoted.
    const std::string line = BuildHandOverCommandLine("nb_new.exe", args);
    EXPECT_EQ(line, "\"/VQDEL:nb_new.exe\" \"/T:C:\\TEMP\\\\\" \"EXTRA ARG\"");
    EXPECT_EQ(SplitArguments(line), (std::vector<std::string>{"/VQDEL:nb_new.exe", "/T:C:\\TEMP\\", "EXTRA ARG"}));
}

}  // namespace
}  // namespace nb

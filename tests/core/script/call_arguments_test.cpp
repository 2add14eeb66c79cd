#include "core/script/call_arguments.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// One expected argument: a text in quotes ("\"two\"") or an integer's 32 bits.
std::string Shown(const CallArgument& argument) {
    return argument.isText ? "\"" + argument.text + "\"" : std::to_string(argument.value);
}

std::string ShownList(const std::string& text) {
    std::string shown;
    for (const CallArgument& argument : ParseCallArguments(text)) shown += (shown.empty() ? "" : "|") + Shown(argument);
    return shown;
}

TEST(CallArguments, PiecesBecomeTextsAndIntegers) {
    struct Case {
        const char* text;
        const char* arguments;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {",,,", ""},
        {"1, \"two, three\", -4,", "1|\"two, three\"|4294967292"},
        {"abc", "0"},
        {"\"\"", "\"\""},
        {"  7  ,  \" padded \"  ", "7|\" padded \""},
        {"1,,2", "1|0|2"},
        {"12abc, +5, -0, 3.9", "12|5|0|3"},
        // A lone quote is no text: it used to give a negative length.
        {"\"", "0"},
        {"1, \"", "1|0"},
        // A quote left open keeps its piece (and the commas in it) as the last argument.
        {"1, \"a, b", "1|0"},
        {"\"a, b", "0"},
        // Values past 2^31 - 1 keep their 32 bits: root keys, flags with the high bit.
        {"2147483650", "2147483650"},
        {"4294967295", "4294967295"},
        {"4294967296", "0"},
        {"-2147483648", "2147483648"},
        {"99999999999999999999999", "4135583743"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownList(c.text), c.arguments) << c.text;
}

TEST(CallArguments, TextKeepsEverythingBetweenItsQuotes) {
    const auto arguments = ParseCallArguments("\"say \"\"hi\"\"\", \",\"");
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0].text, "say \"\"hi\"\"");
    EXPECT_EQ(arguments[1].text, ",");
}

}  // namespace
}  // namespace nb

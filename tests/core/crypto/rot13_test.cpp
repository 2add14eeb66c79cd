/*
 * Checks Rot13 on a table of cases: letters of both cases move 13 places, everything else stays as
 * it is, and rotating twice gives the input back.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/crypto/rot13.h"

namespace nb {
namespace {

TEST(Rot13, RotatesLettersOnly) {
    struct Case {
        std::string text;
        std::string rotated;
    };
    // The fifth case has an explicit length of 4 so its embedded NUL is kept; the NUL, the bytes
    // above 127, and '@', '[', '`' and '{' next to the letter ranges must all stay unchanged.
    const Case cases[] = {
        {"Hello, World!", "Uryyb, Jbeyq!"},
        {"abcdefghijklmnopqrstuvwxyz", "nopqrstuvwxyzabcdefghijklm"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "NOPQRSTUVWXYZABCDEFGHIJKLM"},
        {"0189 @[`{ \t\r\n", "0189 @[`{ \t\r\n"},
        {std::string("\xE4\xC4\0z", 4), std::string("\xE4\xC4\0m", 4)},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rot13(c.text), c.rotated) << c.text;
        EXPECT_EQ(Rot13(Rot13(c.text)), c.text) << c.text;
    }
}

}  // namespace
}  // namespace nb

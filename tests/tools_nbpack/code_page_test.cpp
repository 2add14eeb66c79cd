// Code page 1252 and UTF-8: every byte survives the way there and back;
// characters the code page lacks and bytes that are not UTF-8 are refused.
#include <gtest/gtest.h>

#include "code_page.h"

namespace {

using nbpack::AnsiToUtf8;
using nbpack::AnsiConversion;
using nbpack::Utf8ToAnsi;

// Bytes 1 to 255 are each converted once to UTF-8 and back. This includes the bytes the code page
// leaves undefined, so all 255 must come back unchanged and in order. Byte 0 is left out.
TEST(nbpackCodePage, EveryByteComesBackUnchanged) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
    std::string back;
    const AnsiConversion converted = Utf8ToAnsi(AnsiToUtf8(all, 1252), 1252, back);
    ASSERT_TRUE(converted.ok) << converted.message;
    EXPECT_EQ(back, all);
}

TEST(nbpackCodePage, ConvertsBothWays) {
    struct Case {
        const char* ansi;
        const char* utf8;
    };
    const Case cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},                                     // euro sign
        {"\x84Gr\xFC\xDF""e\x93", "\xE2\x80\x9EGr\xC3\xBC\xC3\x9F" "e\xE2\x80\x9C"},  // German quotes
        {"\x8A\x9F\x99", "\xC5\xA0\xC5\xB8\xE2\x84\xA2"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: C1 controls
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
    };
    // Each pair is checked in both directions, so a mapping that works only one way fails here.
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi, 1252), c.utf8) << c.ansi;
        std::string ansi;
        EXPECT_TRUE(Utf8ToAnsi(c.utf8, 1252, ansi).ok) << c.utf8;
        EXPECT_EQ(ansi, c.ansi) << c.utf8;
    }
}

// The offset is the index, in the UTF-8 input, of the byte where the refused sequence starts. For
// example, "ok " is 3 bytes, so the sequence after it is at 3. A well-formed character outside the
// code page is reported with its code point. Input that is not UTF-8 is reported by its first
// byte, for example the lead byte of an overlong, surrogate or cut-short sequence.
TEST(nbpackCodePage, RefusesWhatTheCodePageCannotHold) {
    struct Case {
        const char* utf8;
        std::size_t offset;
        const char* message;
    };
    const Case cases[] = {
        {"ok \xE2\x9C\x93", 3, "\"\xE2\x9C\x93\" (U+2713) is not in code page 1252"},
        {"\xF0\x9F\x98\x80", 0, "\"\xF0\x9F\x98\x80\" (U+1F600) is not in code page 1252"},
        {"\xC5\x81" "odz", 0, "\"\xC5\x81\" (U+0141) is not in code page 1252"},
        {"Caf\xE9", 3, "the byte 0xE9 is not UTF-8 (save the file as UTF-8)"},
        {"\xC0\xA9", 0, "the byte 0xC0 is not UTF-8 (save the file as UTF-8)"},  // overlong
        {"a\xED\xA0\x80", 1, "the byte 0xED is not UTF-8 (save the file as UTF-8)"},  // surrogate
        {"\xE2\x82", 0, "the byte 0xE2 is not UTF-8 (save the file as UTF-8)"},  // cut short
    };
    // Each case must fail at the expected offset with the exact message, so any change to the
    // wording breaks this test.
    for (const Case& c : cases) {
        std::string ansi;
        const AnsiConversion converted = Utf8ToAnsi(c.utf8, 1252, ansi);
        EXPECT_FALSE(converted.ok) << c.utf8;
        EXPECT_EQ(converted.offset, c.offset) << c.utf8;
        EXPECT_EQ(converted.message, c.message);
    }
}

}  // namespace

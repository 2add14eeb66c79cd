/*
 * Tests Base64Encode and Base64Decode against the standard vectors and checks where lines break.
 * It also covers lenient decoding of white space and missing padding, the two error kinds for bad
 * text, and round trips over several lengths and line widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/crypto/base64.h"
#include "crypto_test_support.h"

namespace nb::crypto_test {
namespace {

struct TextCase {
    const char* plain;
    const char* base64;
};

// RFC 4648, section 10.
const TextCase kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, RfcVectors) {
    for (const TextCase& c : kRfcVectors) {
        EXPECT_EQ(Base64Encode(ToBytes(c.plain)), c.base64) << c.plain;
        const CryptoResult decoded = Base64Decode(c.base64);
        ASSERT_TRUE(decoded) << c.base64;
        EXPECT_EQ(ToText(decoded.bytes), c.plain) << c.base64;
    }
}

TEST(Base64, LinesBreakOnlyBeforeTheNextCharacter) {
    struct Case {
        std::size_t bytes;
        std::size_t lineLength;
        std::vector<std::size_t> lines;  // characters per line
    };
    // Four characters per three bytes, rounded up: 100 bytes give 136 characters, split as 76 +
    // 60. 57 bytes give exactly 76, and a break after them would show up here as a final line of
    // 0. A line length of 0 means no breaks.
    const Case cases[] = {
        {100, 76, {76, 60}},  // 136 characters of Base64 on two lines
        {57, 76, {76}},       // exactly one full line: no break at the end
        {58, 76, {76, 4}},
        {6, 4, {4, 4}},
        {100, 0, {136}},
        {0, 76, {0}},
    };
    for (const Case& c : cases) {
        const Bytes bytes = PatternBytes(c.bytes, 11);
        const std::string text = Base64Encode(bytes, c.lineLength);
        std::vector<std::size_t> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(end - start);
        }
        // The text after the last CRLF is always counted, which is why an empty input shows as one
        // line of 0 characters.
        lines.push_back(text.size() - start);
        EXPECT_EQ(lines, c.lines) << c.bytes << " bytes, lines of " << c.lineLength;
        EXPECT_EQ(Base64Decode(text).bytes, bytes) << c.bytes << " bytes, lines of " << c.lineLength;
    }
    EXPECT_EQ(Base64Encode(PatternBytes(100, 11)), Base64Encode(PatternBytes(100, 11), kBase64DefaultLineLength));
}

TEST(Base64, DecodingSkipsWhiteSpaceAndToleratesMissingPadding) {
    // Tab, LF, CR and space are skipped anywhere, even between padding signs. A final group of two
    // or three characters decodes without its padding.
    const TextCase cases[] = {
        {"foo", " Zm\t9v\r\n"},
        {"foobar", "Zm9v\nYmFy\n"},
        {"f", "Zg = = "},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"f", "Zh=="},  // unused low bits are ignored
        {"", " \r\n\t"},
    };
    for (const TextCase& c : cases) {
        const CryptoResult decoded = Base64Decode(c.base64);
        ASSERT_TRUE(decoded) << c.base64;
        EXPECT_EQ(ToText(decoded.bytes), c.plain) << c.base64;
    }
}

TEST(Base64, InvalidTextIsRefused) {
    struct Case {
        const char* text;
        ECryptoError error;
    };
    // Characters outside the standard alphabet give kInvalidBase64String. A valid alphabet in a
    // wrong shape gives kBase64DecodingFailed: a single character in the last group, one or three
    // padding signs, padding alone, or data after padding.
    const Case cases[] = {
        {"Zm9v!", ECryptoError::kInvalidBase64String},
        {"Zm9v\v", ECryptoError::kInvalidBase64String},  // only tab, LF, CR and space are skipped
        {"Zm-_", ECryptoError::kInvalidBase64String},     // the URL-safe alphabet is not ours
        {"Zm9v\xC3\xA9", ECryptoError::kInvalidBase64String},
        {"Z", ECryptoError::kBase64DecodingFailed},
        {"Zm9vY", ECryptoError::kBase64DecodingFailed},
        {"Zg=", ECryptoError::kBase64DecodingFailed},
        {"Zg===", ECryptoError::kBase64DecodingFailed},
        {"Z===", ECryptoError::kBase64DecodingFailed},
        {"====", ECryptoError::kBase64DecodingFailed},
        {"Zm9v====", ECryptoError::kBase64DecodingFailed},
        {"Zg==Zg==", ECryptoError::kBase64DecodingFailed},
        {"Zm=9", ECryptoError::kBase64DecodingFailed},
    };
    for (const Case& c : cases) {
        const CryptoResult decoded = Base64Decode(c.text);
        EXPECT_EQ(decoded.error, c.error) << c.text;
        // Every failure also leaves the byte vector empty.
        EXPECT_TRUE(decoded.bytes.empty()) << c.text;
    }
}

TEST(Base64, RoundTripsEveryLength) {
    // Lengths 7, 8 and 9 cover each remainder modulo 3, and a line length of 1 breaks after every
    // character.
    for (const std::size_t length : {0, 1, 7, 8, 9, 1000}) {
        const Bytes bytes = PatternBytes(length, 21);
        for (const std::size_t lineLength : {0, 1, 76}) {
            EXPECT_EQ(Base64Decode(Base64Encode(bytes, lineLength)).bytes, bytes) << length << "/" << lineLength;
        }
    }
}

}  // namespace
}  // namespace nb::crypto_test

/*
 * Tests the text wrappers that encrypt a string with Blowfish into Base64 and decrypt it back. The
 * cases cover known output, optional line breaks, empty input and the error reported for each kind
 * of bad input.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/crypto/blowfish_base64_text.h"
#include "crypto_test_support.h"

namespace nb::crypto_test {
namespace {

TEST(BlowfishString, RoundTripsEveryLength) {
    for (const std::size_t length : {1, 7, 8, 9, 1000}) {
        const std::string text = ToText(PatternBytes(length, 8));
        const CryptoTextResult encrypted = BlowfishEncryptTextToBase64(text, "string key");
        ASSERT_TRUE(encrypted) << length;
        // Without a line length no CR appears, even for 1000 bytes whose Base64 form is far longer
        // than one line.
        EXPECT_EQ(encrypted.text.find('\r'), std::string::npos) << length;
        const CryptoTextResult decrypted = BlowfishDecryptTextFromBase64(encrypted.text, "string key");
        ASSERT_TRUE(decrypted) << length;
        EXPECT_EQ(decrypted.text, text) << length;
    }
}

TEST(BlowfishString, KnownTextAndLineBreaks) {
    EXPECT_EQ(BlowfishEncryptTextToBase64("Hello, World!", "Novabridge").text, "/fIMsUV4YKPWc71Tana4+g==");
    // A line length of 10 puts CRLF after every ten characters, and decryption skips those breaks.
    EXPECT_EQ(BlowfishEncryptTextToBase64("Hello, World!", "Novabridge", 10).text,
              "/fIMsUV4YK\r\nPWc71Tana4\r\n+g==");
    EXPECT_EQ(BlowfishDecryptTextFromBase64("/fIMsUV4YK\r\nPWc71Tana4\r\n+g==", "Novabridge").text, "Hello, World!");
}

TEST(BlowfishString, EmptyTextGivesEmptyText) {
    const CryptoTextResult encrypted = BlowfishEncryptTextToBase64("", "k");
    EXPECT_TRUE(encrypted);
    EXPECT_EQ(encrypted.text, "");
    const CryptoTextResult decrypted = BlowfishDecryptTextFromBase64("", "k");
    EXPECT_TRUE(decrypted);
    EXPECT_EQ(decrypted.text, "");
}

TEST(BlowfishString, FailuresAreReported) {
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        ECryptoError error;
    };
    // A Base64 text missing one padding sign is reported here as kInvalidBase64String. A wrong
    // key, or twelve characters that decode to 9 bytes and so not whole 8-byte blocks, gives
    // kIncompatibleBlowfishFile. Every failure leaves the text empty.
    const Case cases[] = {
        {"not Base64", "/fIMsUV4YKPWc71T*na4+g==", "Novabridge", ECryptoError::kInvalidBase64String},
        {"broken Base64", "/fIMsUV4YKPWc71Tana4+g=", "Novabridge", ECryptoError::kInvalidBase64String},
        {"wrong key", "/fIMsUV4YKPWc71Tana4+g==", "Novabridgf", ECryptoError::kIncompatibleBlowfishFile},
        {"not whole blocks", "/fIMsUV4YKPW", "Novabridge", ECryptoError::kIncompatibleBlowfishFile},
        {"empty key", "/fIMsUV4YKPWc71Tana4+g==", "", ECryptoError::kEmptyKey},
    };
    for (const Case& c : cases) {
        const CryptoTextResult result = BlowfishDecryptTextFromBase64(c.text, c.key);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.text, "") << c.name;
    }
    EXPECT_EQ(BlowfishEncryptTextToBase64("text", "").error, ECryptoError::kEmptyKey);
}

}  // namespace
}  // namespace nb::crypto_test

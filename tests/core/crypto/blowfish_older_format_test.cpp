/*
 * Tests the older Blowfish format, which puts a signature and a plaintext length in front of whole
 * 8-byte blocks. It also tests BlowfishDecryptAnyFormat, which picks either that format or the
 * padded one. MakeOlderFormat builds samples from plaintext, key, a filler byte count and the
 * length field, so the header can be made to disagree with the ciphertext.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/crypto/blowfish_decrypt_any_format.h"
#include "core/crypto/blowfish_older_format.h"
#include "core/crypto/blowfish_padded_format.h"
#include "crypto_test_support.h"

namespace nb::crypto_test {
namespace {

// Rounds up to a multiple of 8: 13 gives 16, while 8 stays 8 and 0 stays 0.
std::size_t ToWholeBlocks(std::size_t length) { return (length + 7) / 8 * 8; }

TEST(CryptoFormatOlder, DecryptsEveryLength) {
    for (const std::size_t length : {0, 1, 7, 8, 9, 1000}) {
        const Bytes plain = PatternBytes(length, 5);
        const Bytes data = MakeOlderFormat(plain, "old key", ToWholeBlocks(length) - length,
                                           static_cast<std::uint32_t>(length));
        ASSERT_TRUE(IsOlderBlowfishFormat(data)) << length;
        const CryptoResult result = BlowfishDecryptOlderFormat(data, "old key");
        ASSERT_TRUE(result) << length;
        EXPECT_EQ(result.bytes, plain) << length;
        EXPECT_EQ(BlowfishDecryptAnyFormat(data, "old key").bytes, plain) << length;
    }
}

TEST(CryptoFormatOlder, LengthFieldMustFitTheCiphertext) {
    const Bytes plain = PatternBytes(13, 6);
    struct Case {
        const char* name;
        Bytes data;
        ECryptoError error;
    };
    // Data is accepted only when the ciphertext is whole blocks, holds at least the stated length
    // and has at most 8 bytes beyond it. So 8 plain bytes plus 8 filler pass, but 7 plus 9 filler
    // do not. A length field of 0xFFFFFFFF is refused, and the signature must match in case.
    const Case cases[] = {
        {"a spare whole block", MakeOlderFormat(Bytes(plain.begin(), plain.begin() + 8), "k", 8, 8), ECryptoError::kNone},
        {"ciphertext shorter than the length", MakeOlderFormat(plain, "k", 3, 17), ECryptoError::kInvalidBlowfishHeader},
        {"more than 8 spare bytes", MakeOlderFormat(Bytes(plain.begin(), plain.begin() + 7), "k", 9, 7),
         ECryptoError::kInvalidBlowfishHeader},
        {"whole blocks shorter than the length", MakeOlderFormat(plain, "k", 0, 13), ECryptoError::kInvalidBlowfishHeader},
        {"length 0, no ciphertext", MakeOlderFormat({}, "k", 0, 0), ECryptoError::kNone},
        {"length field at its maximum", MakeOlderFormat(plain, "k", 3, 0xFFFFFFFFu), ECryptoError::kInvalidBlowfishHeader},
        {"no signature", LiteralBytes("qbblowfish\x08\0\0\0........"), ECryptoError::kInvalidBlowfishHeader},
        {"shorter than the header", LiteralBytes("QBBlowfish\0\0\0"), ECryptoError::kInvalidBlowfishHeader},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlowfishDecryptOlderFormat(c.data, "k").error, c.error) << c.name;
    }
}

TEST(CryptoFormatOlder, FillerIsNotChecked) {
    // This form has no padding check: a wrong key gives garbage, not a failure.
    const Bytes plain = ToBytes("some older secret");
    const Bytes data = MakeOlderFormat(plain, "right", 7, static_cast<std::uint32_t>(plain.size()));
    const CryptoResult result = BlowfishDecryptOlderFormat(data, "wrong");
    ASSERT_TRUE(result);
    // The result still has the stated 17 bytes; only its content differs from the plaintext.
    EXPECT_EQ(result.bytes.size(), plain.size());
    EXPECT_NE(result.bytes, plain);
}

TEST(CryptoFormatOlder, EitherFormatIsRecognised) {
    const Bytes padded = BlowfishEncryptPadded(ToBytes("new form"), "k").bytes;
    EXPECT_EQ(ToText(BlowfishDecryptAnyFormat(padded, "k").bytes), "new form");

    const CryptoResult empty = BlowfishDecryptAnyFormat({}, "k");
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty.bytes.empty());

    // Thirteen bytes with the signature are too short for the older form and
    // are read as (broken) padded data.
    EXPECT_FALSE(IsOlderBlowfishFormat(LiteralBytes("QBBlowfish\0\0\0")));
    EXPECT_EQ(BlowfishDecryptAnyFormat(LiteralBytes("QBBlowfish\0\0\0"), "k").error,
              ECryptoError::kIncompatibleBlowfishFile);

    // An empty key gives kEmptyKey whichever format the data has.
    EXPECT_EQ(BlowfishDecryptAnyFormat(MakeOlderFormat(Bytes(8, 1), "k", 0, 8), "").error, ECryptoError::kEmptyKey);
    EXPECT_EQ(BlowfishDecryptAnyFormat(padded, "").error, ECryptoError::kEmptyKey);
}

}  // namespace
}  // namespace nb::crypto_test

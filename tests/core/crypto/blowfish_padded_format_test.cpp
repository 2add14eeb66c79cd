/*
 * Tests the padded Blowfish format. Each plaintext gets 1 to 8 padding bytes, each equal to the
 * padding count, to fill a whole block, and decryption checks that padding. The cases cover round
 * trips, fixed output from another implementation, the padding rules, rejection of bad input with
 * a single error, the empty key, and the mapping of errors to numeric codes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/crypto/blowfish_padded_format.h"
#include "crypto_test_support.h"

namespace nb::crypto_test {
namespace {

const std::size_t kLengths[] = {0, 1, 7, 8, 9, 1000};

TEST(CryptoFormatPadded, RoundTripsEveryLength) {
    for (const std::size_t length : kLengths) {
        const Bytes plain = PatternBytes(length, static_cast<std::uint32_t>(length));
        const CryptoResult encrypted = BlowfishEncryptPadded(plain, "Novabridge");
        ASSERT_TRUE(encrypted) << length;
        // Padding always adds at least one byte, so 8 bytes encrypt to 16 and 1000 bytes to 1008.
        // Only empty input stays empty.
        EXPECT_EQ(encrypted.bytes.size(), length == 0 ? 0 : (length / 8 + 1) * 8) << length;

        const CryptoResult decrypted = BlowfishDecryptPadded(encrypted.bytes, "Novabridge");
        ASSERT_TRUE(decrypted) << length;
        EXPECT_EQ(decrypted.bytes, plain) << length;
    }
}

TEST(CryptoFormatPadded, MatchesAnIndependentImplementation) {
    // Computed with another Blowfish implementation, halves byte-swapped to
    // the engine order: "Hello, World!" + 03 03 03, and "12345678" + eight 08.
    EXPECT_EQ(ToHex(BlowfishEncryptPadded(ToBytes("Hello, World!"), "Novabridge").bytes),
              "FDF20CB1457860A3D673BD536A76B8FA");
    EXPECT_EQ(ToHex(BlowfishEncryptPadded(ToBytes("12345678"), "Novabridge").bytes),
              "516B9AD1FACEFAF54B8D9170ADBC8803");
}

TEST(CryptoFormatPadded, PaddingIsChecked) {
    struct Case {
        Bytes tail;
        std::optional<std::size_t> padding;
    };
    // A tail is accepted when its last byte n is 1 to 8, the tail is at least n long and its last
    // n bytes all equal n. The result is then n; otherwise there is no value.
    const Case cases[] = {
        {{'a', 1}, 1},
        {{'a', 2, 2}, 2},
        {Bytes(8, 8), 8},
        {{'a', 'b', 3, 3, 3}, 3},
        {{}, std::nullopt},
        {{'a', 0}, std::nullopt},        // 0 is never written
        {Bytes(9, 9), std::nullopt},     // above a block
        {{'a', 3, 2, 3}, std::nullopt},  // not all equal
        {{3, 3}, std::nullopt},          // longer than the data
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlowfishPaddingFound(c.tail.data(), c.tail.size()), c.padding) << ToHex(c.tail);
    }
    for (std::size_t length = 0; length < 20; ++length) {
        // The result is 8 minus the remainder, so a length that is a multiple of 8, including 0,
        // gets a full block of 8.
        EXPECT_EQ(BlowfishPaddingLength(length), 8 - length % 8);
    }
}

TEST(CryptoFormatPadded, BadInputFailsCleanly) {
    const Bytes encrypted = BlowfishEncryptPadded(PatternBytes(1000, 1), "right key").bytes;
    struct Case {
        const char* name;
        Bytes data;
        const char* key;
    };
    // A wrong key, a length that is not whole blocks, and random data all give the same
    // kIncompatibleBlowfishFile with no bytes.
    const Case cases[] = {
        {"wrong key", encrypted, "wrong key"},
        {"cut by one byte", Bytes(encrypted.begin(), encrypted.end() - 1), "right key"},
        {"cut to 7 bytes", Bytes(encrypted.begin(), encrypted.begin() + 7), "right key"},
        {"garbage", PatternBytes(64, 99), "right key"},
    };
    for (const Case& c : cases) {
        const CryptoResult result = BlowfishDecryptPadded(c.data, c.key);
        EXPECT_EQ(result.error, ECryptoError::kIncompatibleBlowfishFile) << c.name;
        EXPECT_TRUE(result.bytes.empty()) << c.name;
    }
}

TEST(CryptoFormatPadded, EmptyKeyIsRefused) {
    EXPECT_EQ(BlowfishEncryptPadded(ToBytes("text"), "").error, ECryptoError::kEmptyKey);
    EXPECT_EQ(BlowfishEncryptPadded({}, "").error, ECryptoError::kEmptyKey);
    EXPECT_EQ(BlowfishDecryptPadded(Bytes(8, 0), "").error, ECryptoError::kEmptyKey);
}

TEST(CryptoFormatPadded, ErrorsMapToTheScriptCodes) {
    // The empty key reports the same code 34003 as an incompatible file.
    EXPECT_EQ(CryptoLastErrorCode(ECryptoError::kNone), 0);
    EXPECT_EQ(CryptoLastErrorCode(ECryptoError::kInvalidBase64String), 34000);
    EXPECT_EQ(CryptoLastErrorCode(ECryptoError::kBase64DecodingFailed), 34001);
    EXPECT_EQ(CryptoLastErrorCode(ECryptoError::kInvalidBlowfishHeader), 34002);
    EXPECT_EQ(CryptoLastErrorCode(ECryptoError::kIncompatibleBlowfishFile), 34003);
    EXPECT_EQ(CryptoLastErrorCode(ECryptoError::kEmptyKey), 34003);
    EXPECT_STREQ(CryptoErrorName(ECryptoError::kEmptyKey), "empty Blowfish key");
}

}  // namespace
}  // namespace nb::crypto_test

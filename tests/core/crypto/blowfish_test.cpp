/*
 * Checks the Blowfish engine against a table of key, plaintext and ciphertext rows in both word
 * orders, against keys of 1 to 24 bytes, and against its key rules: an empty key is refused, key
 * bytes are used cyclically up to Blowfish::kKeyBytesUsed, and ECB mode encrypts whole 8-byte
 * blocks while leaving a shorter tail as it is. FromHex and ToHex move between hex text and bytes.
 * SwapHalves turns a block in the table's big-endian order into the engine's little-endian order,
 * so each table row serves both word-order tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/crypto/blowfish.h"
#include "crypto_test_support.h"

namespace nb::crypto_test {
namespace {

// One table row as hex text: the key, the plaintext block and the ciphertext expected when the
// block is read in big-endian word order.
struct BlockVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published Blowfish ECB vectors, in the reference (big-endian) word order.
const BlockVector kPublishedVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
};

// The published key-length vectors: plaintext FEDCBA9876543210 under the
// first 1 to 24 bytes of F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677.
const char* const kKeyLengthCiphers[] = {
    "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05", "B39E44481BDB1E6E",
    "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0",
    "3A833C9AFFC537F6", "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
    "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
    "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
};

// Turns a hex key into a string of raw bytes because CipherFor takes a string; ToText builds it
// from iterators, so NUL bytes in the key keep their place and the length stays half the hex
// length.
std::string KeyText(const char* hex) { return ToText(FromHex(hex)); }

TEST(Blowfish, PublishedVectorsInTheReferenceWordOrder) {
    for (const BlockVector& v : kPublishedVectors) {
        const Blowfish cipher = CipherFor(KeyText(v.key));
        Bytes block = FromHex(v.plain);
        // The explicit big-endian order matches the table, so the hex can be compared without any
        // byte swapping.
        cipher.EncryptBlock(block.data(), EBlowfishWordOrder::kBigEndian);
        EXPECT_EQ(ToHex(block), v.cipher) << "key " << v.key;
        // Decrypting in the same order must restore the plaintext, so each row checks both
        // directions.
        cipher.DecryptBlock(block.data(), EBlowfishWordOrder::kBigEndian);
        EXPECT_EQ(ToHex(block), v.plain) << "key " << v.key;
    }
}

TEST(Blowfish, PublishedVectorsInTheEngineWordOrder) {
    // The same vectors with each half's bytes reversed; the key bytes stay.
    for (const BlockVector& v : kPublishedVectors) {
        const Blowfish cipher = CipherFor(KeyText(v.key));
        // SwapHalves reverses each 4-byte half: bytes 01 23 45 67 89 AB CD EF become 67 45 23 01
        // EF CD AB 89, which is the plaintext as the engine's order holds it.
        Bytes block = SwapHalves(FromHex(v.plain));
        cipher.EncryptBlock(block.data(), EBlowfishWordOrder::kLittleEndian);
        EXPECT_EQ(block, SwapHalves(FromHex(v.cipher))) << "key " << v.key;
        // DecryptEcb takes no word order, so undoing the little-endian EncryptBlock with it shows
        // that ECB works in the engine's order.
        cipher.DecryptEcb(block.data(), block.size());
        EXPECT_EQ(block, SwapHalves(FromHex(v.plain))) << "key " << v.key;
    }
    // Spelled out once: the all-zero vector as the engine stores it.
    Bytes zero(8, 0);
    // EncryptEcb takes no order argument here either; its output is compared with literal hex
    // rather than through SwapHalves.
    CipherFor(std::string(8, '\0')).EncryptEcb(zero.data(), zero.size());
    EXPECT_EQ(ToHex(zero), "4597F94E78DD9861");
}

TEST(Blowfish, PublishedVectorsForKeysOfOneTo24Bytes) {
    const Bytes fullKey = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    for (std::size_t length = 1; length <= fullKey.size(); ++length) {
        // The pointer-and-length overload uses each prefix of fullKey directly, and it returns an
        // optional that is empty when the key is refused.
        const auto cipher = Blowfish::WithKey(fullKey.data(), length);
        // ASSERT rather than EXPECT, so a refused key stops the test before the empty optional is
        // dereferenced.
        ASSERT_TRUE(cipher.has_value());
        Bytes block = FromHex("FEDCBA9876543210");
        cipher->EncryptBlock(block.data(), EBlowfishWordOrder::kBigEndian);
        // kKeyLengthCiphers is indexed from 0, so a key length of 1 reads entry 0 and a length of
        // 24 reads entry 23.
        EXPECT_EQ(ToHex(block), kKeyLengthCiphers[length - 1]) << "key length " << length;
    }
}

TEST(Blowfish, EmptyKeyIsRefused) {
    EXPECT_FALSE(Blowfish::WithKey("").has_value());
    EXPECT_FALSE(Blowfish::WithKey(nullptr, 0).has_value());
    const std::uint8_t oneByte = 'k';
    // A non-null pointer with length 0 is refused as well, so the length alone decides; a single
    // byte is the shortest key that is accepted.
    EXPECT_FALSE(Blowfish::WithKey(&oneByte, 0).has_value());
    EXPECT_TRUE(Blowfish::WithKey(&oneByte, 1).has_value());
}

Bytes EncryptedZeroBlock(const std::string& key) {
    Bytes block(8, 0);
    CipherFor(key).EncryptEcb(block.data(), block.size());
    return block;
}

TEST(Blowfish, KeyBytesAreTakenCyclicallyUpTo72) {
    // Repeating a key changes nothing; the 57th to 72nd bytes count (no cut
    // at 56); bytes past the 72nd do not reach the schedule.
    EXPECT_EQ(EncryptedZeroBlock("ab"), EncryptedZeroBlock("abababab"));
    // Key bytes are taken cyclically, so "ab" and "abababab" on the line above give the same
    // block, but the same two bytes in the other order must not.
    EXPECT_NE(EncryptedZeroBlock("ab"), EncryptedZeroBlock("ba"));
    // A key exactly kKeyBytesUsed bytes long, made of one repeated byte so that only the appended
    // or changed byte makes a difference.
    const std::string long72(Blowfish::kKeyBytesUsed, 'x');
    // Adding a 57th byte changes the result, so the schedule reads past 56 bytes.
    EXPECT_NE(EncryptedZeroBlock(long72.substr(0, 56)), EncryptedZeroBlock(long72.substr(0, 56) + "y"));
    // Changing only the last of the kKeyBytesUsed bytes still changes the result.
    EXPECT_NE(EncryptedZeroBlock(long72.substr(0, 71) + "y"), EncryptedZeroBlock(long72));
    // Bytes after the first kKeyBytesUsed are ignored, so the long key encrypts exactly like its
    // first kKeyBytesUsed bytes.
    EXPECT_EQ(EncryptedZeroBlock(long72), EncryptedZeroBlock(long72 + "anything after"));
}

TEST(Blowfish, EcbWorksBlockByBlockAndLeavesAPartialTail) {
    const Blowfish cipher = CipherFor("Novabridge");
    // 21 bytes give two whole blocks at offsets 0 and 8, followed by a 5-byte tail starting at
    // offset 16.
    const Bytes plain = PatternBytes(21, 3);
    Bytes data = plain;
    cipher.EncryptEcb(data.data(), data.size());
    for (std::size_t offset = 0; offset < 16; offset += 8) {
        Bytes block(plain.begin() + offset, plain.begin() + offset + 8);
        // EncryptBlock with its default word order must match what EncryptEcb wrote for the same
        // block.
        cipher.EncryptBlock(block.data());
        EXPECT_EQ(Bytes(data.begin() + offset, data.begin() + offset + 8), block);
    }
    // The 5 tail bytes must still be plaintext after EncryptEcb.
    EXPECT_EQ(Bytes(data.begin() + 16, data.end()), Bytes(plain.begin() + 16, plain.end()));
    cipher.DecryptEcb(data.data(), data.size());
    EXPECT_EQ(data, plain);
    // A null pointer with size 0 has no expectation attached; the call only has to return.
    cipher.EncryptEcb(nullptr, 0);
}

}  // namespace
}  // namespace nb::crypto_test

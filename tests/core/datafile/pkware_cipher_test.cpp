/*
 * Tests PkwareCipher against bytes Info-ZIP wrote, against wrong passwords and against its own
 * round trip. Also checks which check byte PkwareCheckByte picks, and that DecryptSideBySide over
 * several streams, fed in pieces of any length, matches decrypting each stream alone. The body is
 * always decrypted with the same cipher object that handled the header, because the keys carry
 * over from one to the other.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datafile/data_file_password.h"
#include "core/datafile/pkware_cipher.h"
#include "data_file_test_support.h"

namespace nb::datafile_test {
namespace {

// The raw data of "_VQProj.dat" in infozip_encrypted.zip, written by
// Info-ZIP: 12-byte encryption header, then 28 stored bytes. Its DOS time
// is 0x645C and flag bit 3 is set, so the check byte is 0x64.
const Bytes kInfoZipRaw = {
    0xdb, 0xc6, 0x6e, 0xa2, 0xd8, 0xc9, 0xbf, 0xce, 0x5c, 0x5a, 0x9a, 0xa9, 0x43, 0x38,
    0x55, 0x61, 0xbf, 0x06, 0x0d, 0x23, 0xd0, 0x43, 0x0e, 0x03, 0x91, 0xc1, 0x5f, 0x91,
    0x22, 0x1f, 0x18, 0x50, 0x58, 0xaa, 0x6d, 0xaf, 0xb0, 0x5f, 0x64, 0xd5};
const std::string kInfoZipPlain = "serialised project stand-in\n";

// Copies the first kHeaderSize bytes; raw must be at least that long.
PkwareCipher::Header HeaderOf(const Bytes& raw) {
    PkwareCipher::Header header{};
    std::copy(raw.begin(), raw.begin() + PkwareCipher::kHeaderSize, header.begin());
    return header;
}

TEST(PkwareCipher, KeysStartFromThePublishedConstants) {
    const PkwareCipher cipher("");
    // An empty password updates no key, so these are the keys before any byte is processed.
    EXPECT_EQ(cipher.Key(0), 0x12345678u);
    EXPECT_EQ(cipher.Key(1), 0x23456789u);
    EXPECT_EQ(cipher.Key(2), 0x34567890u);
}

TEST(PkwareCipher, DecryptsBytesEncryptedByInfoZip) {
    PkwareCipher cipher(kDataFilePassword);
    // ASSERT here, since decrypting the body means nothing once the header check fails.
    ASSERT_TRUE(cipher.DecryptHeader(HeaderOf(kInfoZipRaw), 0x64));
    // The body follows the header and is decrypted by the same cipher, whose keys the header has
    // already advanced.
    Bytes body(kInfoZipRaw.begin() + PkwareCipher::kHeaderSize, kInfoZipRaw.end());
    cipher.Decrypt(body.data(), body.size());
    EXPECT_EQ(ToText(body), kInfoZipPlain);
}

TEST(PkwareCipher, WrongPasswordFailsTheHeaderCheck) {
    // Each of these passwords must fail the check; a failure prints the password.
    for (const char* password : {"", "c0ca7d05c50293c47824cbd3a91763b3", "C008DC724925062B18CBFA68B9E8922", "secret"}) {
        PkwareCipher cipher(password);
        EXPECT_FALSE(cipher.DecryptHeader(HeaderOf(kInfoZipRaw), 0x64)) << password;
    }
}

TEST(PkwareCipher, EncryptionRoundTripsAndDependsOnThePassword) {
    const Bytes plain = PatternBytes(1000, 7);
    // Eleven chosen bytes: kHeaderSize less the check byte.
    const std::array<std::uint8_t, 11> random = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    PkwareCipher encryptor("one");
    const PkwareCipher::Header header = encryptor.EncryptHeader(random, 0x5A);
    Bytes data = plain;
    encryptor.Encrypt(data.data(), data.size());
    EXPECT_NE(data, plain);

    PkwareCipher other("two");
    Bytes otherData = plain;
    // The header is thrown away, but the call is still needed so that other's keys advance over a
    // header before the body, as encryptor's did.
    other.EncryptHeader(random, 0x5A);
    other.Encrypt(otherData.data(), otherData.size());
    EXPECT_NE(otherData, data);

    PkwareCipher decryptor("one");
    // A fresh cipher with the same password follows the encryptor's key sequence.
    ASSERT_TRUE(decryptor.DecryptHeader(header, 0x5A));
    decryptor.Decrypt(data.data(), data.size());
    EXPECT_EQ(data, plain);
}

TEST(PkwareCipher, CheckByteIsCrcHighByteOrTimeHighByteWithADataDescriptor) {
    struct Case {
        std::uint16_t flags;
        std::uint32_t crc;
        std::uint32_t dosDateTime;
        std::uint8_t expected;
    };
    // 0x0009 has the data-descriptor bit set, so the time's high byte 0x64 is used. 0x0008 with
    // time 0x0000FF00 gives 0xFF. 0x0000 and 0x0001 take the CRC's top byte.
    const Case cases[] = {
        {0x0001, 0xA1B2C3D4u, 0x5865645Cu, 0xA1},
        {0x0009, 0xA1B2C3D4u, 0x5865645Cu, 0x64},
        {0x0008, 0x00000000u, 0x0000FF00u, 0xFF},
        {0x0000, 0x7F000000u, 0x12345678u, 0x7F},
    };
    for (const Case& c : cases) EXPECT_EQ(PkwareCheckByte(c.flags, c.crc, c.dosDateTime), c.expected) << c.flags;
}

// Several streams decrypted together, in pieces of any length (the last
// block of an entry, a header split over reads), give each stream's bytes
// from one pass alone; more streams than run at once are taken in groups.
TEST(PkwareCipher, SideBySideGivesEachStreamsBytesAlone) {
    struct Case {
        std::size_t streams;
        std::vector<std::size_t> pieces;
    };
    // The pieces include a zero-length piece, single bytes and lengths just over powers of two,
    // such as 4099 and 65537.
    const Case cases[] = {
        {1, {5, 4096}},
        {2, {1, 3, 0, 17}},
        {3, {65537}},
        {4, {1, 2, 3, 4, 5, 6, 7, 4099}},
        {5, {13, 8191}},
        {9, {3, 1000, 1}},
    };
    for (const Case& c : cases) {
        std::size_t total = 0;
        for (std::size_t piece : c.pieces) total += piece;
        // alone decrypts each stream in one call to give the expected bytes; ciphers, built from
        // the same passwords, take the pieces.
        std::vector<PkwareCipher> ciphers, alone;
        std::vector<Bytes> together, expected;
        for (std::size_t s = 0; s < c.streams; ++s) {
            const std::string password = "password " + std::to_string(s);
            ciphers.emplace_back(password);
            alone.emplace_back(password);
            // Pattern bytes act as ciphertext, and seed s+1 gives each stream different bytes; for
            // {2, {1,3,0,17}} each stream is 21 bytes.
            together.push_back(PatternBytes(total, static_cast<std::uint32_t>(s + 1)));
            expected.push_back(together.back());
            alone.back().Decrypt(expected.back().data(), expected.back().size());
        }
        std::size_t offset = 0;
        for (std::size_t piece : c.pieces) {
            // Pointers are taken only here, after both vectors are filled, because emplace_back
            // may move the ciphers.
            std::vector<PkwareCipher*> each;
            std::vector<std::uint8_t*> data;
            for (std::size_t s = 0; s < c.streams; ++s) {
                each.push_back(&ciphers[s]);
                data.push_back(together[s].data() + offset);
            }
            PkwareCipher::DecryptSideBySide(each.data(), data.data(), c.streams, piece);
            offset += piece;
        }
        for (std::size_t s = 0; s < c.streams; ++s) {
            EXPECT_EQ(together[s], expected[s]) << c.streams << " streams, stream " << s;
            // Equal keys show the pieces leave each cipher where one pass would, so a later piece
            // would carry on correctly.
            for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ciphers[s].Key(k), alone[s].Key(k)) << c.streams;
        }
    }
}

}  // namespace
}  // namespace nb::datafile_test

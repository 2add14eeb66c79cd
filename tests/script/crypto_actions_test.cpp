/*
 * Tests the Crypto actions through Lua calls, comparing each result with a known value and the
 * code from Application.GetLastError. String digests are checked against the standard MD5 and
 * SHA-256 values of "" and "abc". File digests are compared with the string digest of the same
 * bytes, so hashing a file read in parts must match hashing it whole. Blowfish and Base64 tests
 * make round trips through strings and through files in the fixture's folder. They also check the
 * codes for bad input, empty keys, missing files and overlong paths.
 */
#include <gtest/gtest.h>

#include <string>

#include "action_fixture.h"

namespace nb {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

using test::ActionCase;

class CryptoActions : public test::ActionFixture {};

TEST_F(CryptoActions, DigestsCodesAndRot13OfStrings) {
    // Applying ROT13 twice returns the input, digits and punctuation untouched. An 8-byte text
    // encrypts to 24 Base64 characters: a full padding block follows the filled block, giving 16
    // bytes, and 16 bytes take 24 characters. A string containing '*' is not Base64 and gives
    // 34000.
    ExpectCases({
        {"Crypto.MD5DigestFromString('')", "d41d8cd98f00b204e9800998ecf8427e", 0},
        {"Crypto.MD5DigestFromString('abc')", "900150983cd24fb0d6963f7d28e17f72", 0},
        {"Crypto.SHA256('')", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", 0},
        {"Crypto.SHA256('abc')", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", 0},
        {"Crypto.Rot13('Hello, World!')", "Uryyb, Jbeyq!", 0},
        {"Crypto.Rot13(Crypto.Rot13('Mixed 123 zZ'))", "Mixed 123 zZ", 0},
        {"Crypto.BlowfishEncryptString('', 'key')", "", 0},
        {"Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString('secret text', 'key'), 'key')", "secret text", 0},
        {"Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString('12345678', 'k'), 'k')", "12345678", 0},
        {"string.len(Crypto.BlowfishEncryptString('12345678', 'k'))", "24", 0},
        {"Crypto.BlowfishDecryptString('not*base64', 'key')", "", 34000},
    });
}

TEST_F(CryptoActions, EmptyKeysAreRefusedWithACode) {
    // 'AAAAAAAAAAA=' decodes to 8 bytes, one whole block, so the refusal comes from the empty key
    // and not from the block size.
    ExpectCases({
        {"Crypto.BlowfishEncryptString('text', '')", "", 34003},
        {"Crypto.BlowfishDecryptString('AAAAAAAAAAA=', '')", "", 34003},
    });
    WriteWholeFile(folder / "plain.txt", "data");
    // The file actions also check the key and report 34003 for an empty one.
    Expect("Crypto.BlowfishEncrypt(" + LuaPath("plain.txt") + ", " + LuaPath("out.bin") + ", '')", "nil", 34003);
    Expect("Crypto.BlowfishDecrypt(" + LuaPath("plain.txt") + ", " + LuaPath("out.bin") + ", '')", "nil", 34003);
}

TEST_F(CryptoActions, DecryptStringNeedsWholeBlocksAndSoundPadding) {
    // Five bytes of Base64 data: not a multiple of the block size.
    Expect("Crypto.BlowfishDecryptString('AAAAAAA=', 'key')", "", 34003);
    // The wrong key almost never leaves padding of 1 to 8 equal bytes.
    Expect("Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString('secret text', 'key'), 'other key')", "", 34003);
}

TEST_F(CryptoActions, MD5OfFiles) {
    WriteWholeFile(folder / "abc.txt", "abc");
    std::string big(10000, 'x');
    WriteWholeFile(folder / "big.txt", big);
    Expect("Crypto.MD5DigestFromFile(" + LuaPath("abc.txt") + ")", "900150983cd24fb0d6963f7d28e17f72", 0);
    // 10000 bytes are hashed from the file and compared with the digest of the same bytes built as
    // a Lua string.
    Expect("Crypto.MD5DigestFromFile(" + LuaPath("big.txt") + ") == Crypto.MD5DigestFromString(string.rep('x', 10000))",
           "true", 0);
    Expect("Crypto.MD5DigestFromFile(" + LuaPath("missing.txt") + ")", "", 1000);
    // A missing file gives 1000, while a path through a missing folder gives 1019.
    Expect("Crypto.MD5DigestFromFile(" + LuaPath("no folder\\\\missing.txt") + ")", "", 1019);
}

TEST_F(CryptoActions, SHA256OfFiles) {
    WriteWholeFile(folder / "abc.txt", "abc");
    WriteWholeFile(folder / "big.bin", std::string(200000, 'y'));  // several read blocks
    Expect("Crypto.SHA256File(" + LuaPath("abc.txt") + ")",
           "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", 0);
    Expect("Crypto.SHA256File(" + LuaPath("big.bin") + ") == Crypto.SHA256(string.rep('y', 200000))", "true", 0);
    Expect("Crypto.SHA256File(" + LuaPath("missing.txt") + ")", "", 1000);
}

TEST_F(CryptoActions, Base64FilesAndStrings) {
    WriteWholeFile(folder / "hundred.bin", std::string(100, 'a'));
    ASSERT_EQ(Run("s = Crypto.Base64EncodeToString(" + LuaPath("hundred.bin") + ")\r\ne = Application.GetLastError()"),
              0);
    const std::string encoded = Global("s");
    EXPECT_EQ(Global("e"), "0");
    // 100 bytes make 34 groups of three, the last one short, so 136 Base64 characters, plus one
    // CRLF after the first 76, giving 138.
    ASSERT_EQ(encoded.size(), 138u);
    EXPECT_EQ(encoded.substr(76, 2), "\r\n");
    // A second argument of 0 leaves the line breaks out.
    Expect("Crypto.Base64EncodeToString(" + LuaPath("hundred.bin") + ", 0):find('\\r') == nil", "true", 0);

    Expect("Crypto.Base64EncodeToFile(" + LuaPath("hundred.bin") + ", " + LuaPath("hundred.b64") + ")", "nil", 0);
    // The file form writes exactly the text of the string form, line break included.
    EXPECT_EQ(ReadWholeFile(folder / "hundred.b64"), encoded);
    Expect("Crypto.Base64DecodeFromFile(" + LuaPath("hundred.b64") + ", " + LuaPath("back.bin") + ")", "nil", 0);
    EXPECT_EQ(ReadWholeFile(folder / "back.bin"), std::string(100, 'a'));
    // The CRLF inside the Base64 text is skipped while decoding, so "SGVs" and "bG8=" join into
    // "Hello".
    Expect("Crypto.Base64DecodeFromString('SGVs\\r\\nbG8=', " + LuaPath("hello.txt") + ")", "nil", 0);
    EXPECT_EQ(ReadWholeFile(folder / "hello.txt"), "Hello");
    Expect("Crypto.Base64DecodeFromString('@@@@', " + LuaPath("bad.txt") + ")", "nil", 34000);
    Expect("Crypto.Base64EncodeToString(" + LuaPath("missing.bin") + ")", "", 1000);
}

TEST_F(CryptoActions, BlowfishFilesRoundTrip) {
    WriteWholeFile(folder / "eight.txt", "12345678");
    WriteWholeFile(folder / "empty.txt", "");
    Expect("Crypto.BlowfishEncrypt(" + LuaPath("eight.txt") + ", " + LuaPath("eight.bin") + ", 'key')", "nil", 0);
    // Eight bytes encrypt to 16 because a whole padding block follows a full block.
    EXPECT_EQ(ReadWholeFile(folder / "eight.bin").size(), 16u);
    Expect("Crypto.BlowfishDecrypt(" + LuaPath("eight.bin") + ", " + LuaPath("eight.out") + ", 'key')", "nil", 0);
    EXPECT_EQ(ReadWholeFile(folder / "eight.out"), "12345678");
    // Decrypting with the wrong key leaves no sound padding, so the action reports 34003.
    Expect("Crypto.BlowfishDecrypt(" + LuaPath("eight.bin") + ", " + LuaPath("wrong.out") + ", 'nope')", "nil", 34003);
    Expect("Crypto.BlowfishEncrypt(" + LuaPath("empty.txt") + ", " + LuaPath("empty.bin") + ", 'key')", "nil", 0);
    // An empty file encrypts to an empty file with code 0, as the empty string does.
    EXPECT_EQ(ReadWholeFile(folder / "empty.bin"), "");
    Expect("Crypto.BlowfishEncrypt(" + LuaPath("missing.txt") + ", " + LuaPath("x.bin") + ", 'key')", "nil", 1000);
    // Whole blocks are not enough: a final block ending in 0 is no padding.
    WriteWholeFile(folder / "odd.bin", "1234567");
    Expect("Crypto.BlowfishDecrypt(" + LuaPath("odd.bin") + ", " + LuaPath("odd.out") + ", 'key')", "nil", 34003);
}

TEST_F(CryptoActions, BlowfishFileActionsRefuseOverlongPaths) {
    WriteWholeFile(folder / "eight.txt", "12345678");
    // A quoted 300-character name is longer than MAX_PATH. An overlong source or target alike
    // gives 1019, the code also given for a path through a missing folder.
    const std::string longName = "\"" + std::string(300, 'a') + "\"";
    Expect("Crypto.BlowfishEncrypt(" + longName + ", " + LuaPath("x.bin") + ", 'key')", "nil", 1019);
    Expect("Crypto.BlowfishEncrypt(" + LuaPath("eight.txt") + ", " + longName + ", 'key')", "nil", 1019);
    Expect("Crypto.BlowfishDecrypt(" + longName + ", " + LuaPath("x.bin") + ", 'key')", "nil", 1019);
}

}  // namespace
}  // namespace nb

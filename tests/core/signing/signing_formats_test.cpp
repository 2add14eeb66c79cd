// The key and signature file formats: OpenSSL's PEM forms of a P-256 key,
// and the signature file's one exact form.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/signing/p256_key_pem.h"
#include "core/signing/signature_file.h"
#include "core/signing/signing_keys.h"

namespace nb {
namespace {

// Reads in binary so that line ends stay exact, since encoded keys are compared byte for byte with
// these files.
std::string ReadData(const char* name) {
    std::ifstream in(std::string(NB_TEST_DATA) + "/signing/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SigningFormats, OpenSslKeyFilesReadInBothPrivateFormsAndWriteBackTheSame) {
    P256PublicKey publicKey{};
    ASSERT_TRUE(DecodePublicKeyPem(ReadData("test.pub.pem"), publicKey));
    P256PrivateKey sec1;
    P256PrivateKey pkcs8;
    // The SEC1 and PKCS#8 files must give the same secret value and public key. Encoding writes
    // the PKCS#8 form, which is why its output is compared with that file.
    ASSERT_TRUE(DecodePrivateKeyPem(ReadData("test_sec1.key.pem"), sec1));
    ASSERT_TRUE(DecodePrivateKeyPem(ReadData("test_pkcs8.key.pem"), pkcs8));
    EXPECT_EQ(sec1.publicKey, publicKey);
    EXPECT_EQ(pkcs8.publicKey, publicKey);
    EXPECT_EQ(sec1.d, pkcs8.d);
    EXPECT_EQ(EncodePrivateKeyPem(pkcs8), ReadData("test_pkcs8.key.pem"));
    EXPECT_EQ(EncodePublicKeyPem(publicKey), ReadData("test.pub.pem"));
    // The public decoder refuses a private key file, and the private decoder refuses a public one.
    EXPECT_FALSE(DecodePublicKeyPem(ReadData("test_pkcs8.key.pem"), publicKey));
    EXPECT_FALSE(DecodePrivateKeyPem(ReadData("test.pub.pem"), sec1));
}

TEST(SigningFormats, KeysEntryNeedsAProjectAndAtLeastOneKey) {
    const std::string key = ReadData("test.pub.pem");
    SigningKeys keys;
    std::string error;
    // The same key given twice is kept as two entries.
    ASSERT_TRUE(ParseSigningKeys("Project: Acme App\r\n" + key + key, keys, error)) << error;
    EXPECT_EQ(keys.projectId, "Acme App");
    EXPECT_EQ(keys.keys.size(), 2u);
    EXPECT_NE(keys.FindById(P256KeyId(keys.keys[0])), nullptr);
    SigningKeys again;
    // The output of WriteSigningKeys must parse back to the same keys.
    ASSERT_TRUE(ParseSigningKeys(WriteSigningKeys(keys), again, error));
    EXPECT_EQ(again.keys, keys.keys);
    // These are refused: keys without a project line, a project line without keys, a backslash in
    // the project, and an empty project.
    for (const std::string& bad : {key, std::string("Project: x\n"), "Project: a\\b\n" + key, "Project: \n" + key}) {
        EXPECT_FALSE(ParseSigningKeys(bad, keys, error)) << bad;
    }
}

TEST(SigningFormats, SignatureFileReadsOnlyItsExactForm) {
    SignatureFile file;
    file.projectId = "Acme App";
    file.serial = 42;
    file.expires = 1800000000;
    file.keyId = "0123456789abcdef";
    file.payloads.push_back({"My Setup.exe", 1234, {}});
    file.payloads[0].sha256[0] = 0xab;
    file.signature[63] = 7;
    // The header is built from the fields before the file is written, and the header that is read
    // back must match it.
    WriteSignatureHeader(file);
    const std::string text = WriteSignatureFile(file);
    SignatureFile read;
    std::string error;
    ASSERT_TRUE(ParseSignatureFile(text, read, error)) << error;
    EXPECT_EQ(read.header, file.header);
    EXPECT_EQ(read.serial, 42u);
    EXPECT_EQ(read.expires, 1800000000);
    // Payload names are found regardless of letter case.
    ASSERT_NE(read.FindPayload("my setup.EXE"), nullptr);
    EXPECT_EQ(read.FindPayload("my setup.EXE")->size, 1234u);
    EXPECT_EQ(read.signature, file.signature);
    EXPECT_EQ(UtcTimeText(1800000000), "2027-01-15 08:00:00 UTC");

    // Changes only the first occurrence of `from`, which must be present in the text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // Each entry breaks one rule of the exact form. The rules are a final newline, LF-only line
    // ends, a nonnegative serial, a space after the colon, the key id's length, hex digits in a
    // digest, the signature's length and the version line; an empty text is also refused.
    const std::string bad[] = {
        text.substr(0, text.size() - 1),        // no final line end
        replaced("\n", "\r\n"),                 // another line end
        replaced("Serial: 42", "Serial: -42"),  // not a count
        replaced("Serial: 42", "Serial:42"),
        replaced("Key: 0123456789abcdef", "Key: 0123"),
        replaced("Payload: 1234 ab", "Payload: 1234 zz"),
        replaced("Signature: ", "Signature: 00"),
        replaced("Novabridge signature 1", "Novabridge signature 2"),
        "",
    };
    for (const std::string& b : bad) EXPECT_FALSE(ParseSignatureFile(b, read, error)) << b;
}

}  // namespace
}  // namespace nb

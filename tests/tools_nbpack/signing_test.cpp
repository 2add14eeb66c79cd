// Signed server files from the publisher's side: keygen, the keys in the
// data file, server --sign, and the engine's checks run over what nbpack
// wrote, with this build's own verifier (OpenSSL natively, CNG on Windows).
#include <filesystem>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "core/datafile/data_file_reader.h"
#include "core/signing/data_file_keys.h"
#include "core/signing/signature_checks.h"
#include "ecdsa_signer.h"
#include "nbpack_test_support.h"

namespace {

using namespace nbpack_test;
namespace fs = std::filesystem;

// Project id written into app.dat with the publisher's key; ASignatureForAnotherProjectIsRefused
// signs under a different id.
const char kProjectId[] = "com.example.signing-test";

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Verifier handed to CheckServerFileSignature. The signed message is the signature header text
// followed directly by the server file bytes, so a change to either one stops verification.
bool Verify(const nb::P256PublicKey& key, const std::string& header, const std::vector<std::uint8_t>& serverFile,
            const nb::P256Signature& signature) {
    std::vector<std::uint8_t> message(header.begin(), header.end());
    message.insert(message.end(), serverFile.begin(), serverFile.end());
    return nbpack::VerifyP256(key, message, signature);
}

// Two key pairs, a data file that trusts the first, a server file signed
// with it (payload: a small installer), and the demo server project.
class SignedRelease : public ::testing::Test {
protected:
    // Runs keygen for two key pairs, each giving <prefix>.pub.pem and <prefix>.key.pem. The copied
    // demo project is built into app.dat with only the publisher's public key and kProjectId, and
    // setup.exe gets a 12-byte body for use as a payload.
    void SetUp() override {
        ASSERT_EQ(RunTool({"keygen", "-o", temp / "publisher"}).exitCode, 0);
        ASSERT_EQ(RunTool({"keygen", "-o", temp / "other"}).exitCode, 0);
        CopyDemoProject(temp.Path() / "project");
        const RunResult build = RunTool({"build", temp / "project", "--public-key", temp / "publisher.pub.pem",
                                         "--project-id", kProjectId, "-o", temp / "app.dat"});
        ASSERT_EQ(build.exitCode, 0) << build.err;
        WriteText(temp.Path() / "setup.exe", "an installer");
    }

    // Runs server on the demo server project with app.dat and the given private key, inserting
    // extra flags before -o. The file goes to out/Update.nb1, and the tests read the signature
    // from Update.nb1.sig beside it.
    RunResult Sign(const std::string& key, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"server", DemoServerFolder(), "--key", "k", "--dat", temp / "app.dat",
                                         "--sign", temp / key};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"-o", temp / "out/Update.nb1"});
        return RunTool(args);
    }

    // The demo server project sits beside the demo project folder.
    static std::string DemoServerFolder() { return (DemoProjectFolder().parent_path() / "demo-server").string(); }

    // Runs the engine's check as a client would. It reads the keys back from app.dat and passes
    // the signature bytes (null when there is no signature file), the server file, the clock in
    // seconds since the epoch and the highest serial seen before, if any.
    nb::SignatureCheckResult Check(const std::vector<std::uint8_t>* signature, const std::vector<std::uint8_t>& nb1,
                                   std::int64_t now, std::optional<std::uint64_t> highest = std::nullopt) {
        nb::SigningKeys keys;
        std::string error;
        EXPECT_EQ(nb::ReadDataFileSigningKeys(temp / "app.dat", keys, error), nb::EDataFileKeys::kPresent) << error;
        nb::SignatureCheckInput input;
        input.keys = &keys;
        input.signatureBytes = signature;
        input.serverFile = &nb1;
        input.now = now;
        input.highestSerial = highest;
        input.verify = Verify;
        return nb::CheckServerFileSignature(input);
    }

    TempFolder temp;
};

TEST_F(SignedRelease, EachAttackOnTheFilesIsCaughtByItsCheck) {
    // Signs with serial 500, valid for 10 days, and setup.exe as an extra payload; the cases below
    // shift the clock and the known serial around these numbers.
    ASSERT_EQ(Sign("publisher.key.pem", {"--serial", "500", "--valid-days", "10", "--payload", temp / "setup.exe"})
                  .exitCode,
              0);
    const std::vector<std::uint8_t> nb1 = ReadBytes(temp / "out/Update.nb1");
    const std::vector<std::uint8_t> sig = ReadBytes(temp / "out/Update.nb1.sig");
    ASSERT_FALSE(nb1.empty());
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();

    // Another key's signature over the same files, as a forger without the
    // publisher's key would make.
    ASSERT_EQ(RunTool({"server", DemoServerFolder(), "--key", "k", "--sign", temp / "other.key.pem", "--project-id",
                       kProjectId, "-o", temp / "forged/Update.nb1"})
                  .exitCode,
              0);
    const std::vector<std::uint8_t> forgedSig = ReadBytes(temp / "forged/Update.nb1.sig");
    // The forger's signature file claims the publisher's key id.
    std::string forged(forgedSig.begin(), forgedSig.end());
    const std::string publisherSig(sig.begin(), sig.end());
    // Overwrites the 16 characters after "Key: " in the other key's signature file with the
    // publisher's key id. The key lookup then succeeds, and only signature verification can refuse
    // it.
    forged.replace(forged.find("Key: ") + 5, 16, publisherSig.substr(publisherSig.find("Key: ") + 5, 16));
    const std::vector<std::uint8_t> forgedClaimingPublisher(forged.begin(), forged.end());

    std::vector<std::uint8_t> tamperedFile = nb1;
    // Flips the lowest bit of the middle byte of the server file.
    tamperedFile[tamperedFile.size() / 2] ^= 0x01;
    const std::vector<std::uint8_t> truncatedFile(nb1.begin(), nb1.end() - 8);
    std::string header(sig.begin(), sig.end());
    // "Serial: 500" is 11 characters, replaced in place so the header claims serial 900 without
    // being signed again.
    header.replace(header.find("Serial: 500"), 11, "Serial: 900");
    const std::vector<std::uint8_t> raisedSerial(header.begin(), header.end());
    // Cutting the last 10 bytes leaves a signature file that cannot be parsed, reported as
    // malformed before any verification.
    const std::vector<std::uint8_t> truncatedSig(sig.begin(), sig.end() - 10);

    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* signature;
        const std::vector<std::uint8_t>* serverFile;
        std::int64_t now;
        std::optional<std::uint64_t> highest;
        nb::ESignatureCheck expected;
        const char* logPart;
    };
    // A serial equal to the highest seen (500) passes, and 501 refuses serial 500. Eleven days
    // after signing is past the 10-day validity.
    const Case cases[] = {
        {"good", &sig, &nb1, now, std::nullopt, nb::ESignatureCheck::kPassed, "signature verified"},
        {"same serial again", &sig, &nb1, now, 500, nb::ESignatureCheck::kPassed, "serial 500"},
        {"no signature file", nullptr, &nb1, now, std::nullopt, nb::ESignatureCheck::kMissing, "no signature file"},
        {"wrong key", &forgedSig, &nb1, now, std::nullopt, nb::ESignatureCheck::kUnknownKey,
         "which this data file does not hold"},
        {"wrong key claiming the right id", &forgedClaimingPublisher, &nb1, now, std::nullopt,
         nb::ESignatureCheck::kSignature, "does not verify"},
        {"tampered byte", &sig, &tamperedFile, now, std::nullopt, nb::ESignatureCheck::kSignature, "does not verify"},
        {"truncated server file", &sig, &truncatedFile, now, std::nullopt, nb::ESignatureCheck::kSignature,
         "does not verify"},
        {"tampered header", &raisedSerial, &nb1, now, std::nullopt, nb::ESignatureCheck::kSignature,
         "does not verify"},
        {"truncated signature file", &truncatedSig, &nb1, now, std::nullopt, nb::ESignatureCheck::kMalformed,
         "cannot be read"},
        {"expired", &sig, &nb1, now + 11 * 86400, std::nullopt, nb::ESignatureCheck::kExpired, "expired on"},
        {"replayed older serial", &sig, &nb1, now, 501, nb::ESignatureCheck::kSerial,
         "serial 500 is lower than serial 501"},
    };
    for (const Case& c : cases) {
        const nb::SignatureCheckResult result = Check(c.signature, *c.serverFile, c.now, c.highest);
        EXPECT_EQ(result.check, c.expected) << c.name << ": " << result.logText;
        EXPECT_NE(result.logText.find(c.logPart), std::string::npos) << c.name << ": " << result.logText;
    }

    const nb::SignatureCheckResult good = Check(&sig, nb1, now);
    // Two payloads are expected: setup.exe, found by the name SETUP.EXE, and the --dat data file,
    // listed as Update.nb2.
    ASSERT_EQ(good.file.payloads.size(), 2u);
    const nb::SignedPayload* installer = good.file.FindPayload("SETUP.EXE");
    ASSERT_NE(installer, nullptr);
    // "an installer" is 12 bytes.
    EXPECT_EQ(installer->size, 12u);
    EXPECT_EQ(installer->sha256, nbpack::Sha256Of(ReadBytes(temp / "setup.exe")));
    const nb::SignedPayload* dat = good.file.FindPayload("Update.nb2");
    ASSERT_NE(dat, nullptr);
    EXPECT_EQ(dat->sha256, nbpack::Sha256Of(ReadBytes(temp / "app.dat")));
}

TEST_F(SignedRelease, ASignatureForAnotherProjectIsRefused) {
    ASSERT_EQ(RunTool({"server", DemoServerFolder(), "--key", "k", "--sign", temp / "publisher.key.pem",
                       "--project-id", "com.example.another", "-o", temp / "out/Update.nb1"})
                  .exitCode,
              0);
    const std::vector<std::uint8_t> sig = ReadBytes(temp / "out/Update.nb1.sig");
    // The signature names com.example.another while app.dat holds kProjectId, so the check ends
    // with kProject.
    const nb::SignatureCheckResult result = Check(&sig, ReadBytes(temp / "out/Update.nb1"), 0);
    EXPECT_EQ(result.check, nb::ESignatureCheck::kProject) << result.logText;
}

TEST_F(SignedRelease, ServerRefusesAKeyTheDataFileDoesNotTrustAndWarnsWhenUnsigned) {
    // The tool refuses a private key whose public half is not among the keys in app.dat; it exits
    // with 1 and writes no .sig.
    const RunResult wrong = Sign("other.key.pem");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("is not among the keys of"), std::string::npos) << wrong.err;
    EXPECT_FALSE(fs::exists(temp / "out/Update.nb1.sig"));

    // Without --sign the build succeeds but warns on stderr that the unsigned file will be
    // refused.
    const RunResult unsigned_ =
        RunTool({"server", DemoServerFolder(), "--key", "k", "--dat", temp / "app.dat", "-o", temp / "u/Update.nb1"});
    EXPECT_EQ(unsigned_.exitCode, 0);
    EXPECT_NE(unsigned_.err.find("refuse this unsigned server file"), std::string::npos) << unsigned_.err;
}

TEST_F(SignedRelease, DumpShowsTheKeysAndTheSignatureBlockAndBuildTakesThemBack) {
    ASSERT_EQ(Sign("publisher.key.pem", {"--serial", "77"}).exitCode, 0);
    // dump-server prints the signature block: its serial and payload names.
    const RunResult dumpServer = RunTool({"dump-server", temp / "out/Update.nb1", "--key", "k", "-o", temp / "sd"});
    EXPECT_EQ(dumpServer.exitCode, 0);
    EXPECT_NE(dumpServer.out.find("Signature block"), std::string::npos) << dumpServer.out;
    EXPECT_NE(dumpServer.out.find("Serial:  77"), std::string::npos) << dumpServer.out;
    EXPECT_NE(dumpServer.out.find("Payload: Update.nb2"), std::string::npos) << dumpServer.out;

    // Dumping the data file writes its keys to public-keys.pem at the folder root, not as
    // resources/_NBKeys.pem.
    const RunResult dump = RunTool({"dump", temp / "app.dat", "-o", temp / "dumped"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find(std::string("Signing keys: project \"") + kProjectId), std::string::npos) << dump.out;
    EXPECT_TRUE(fs::exists(temp.Path() / "dumped" / "public-keys.pem"));
    EXPECT_FALSE(fs::exists(temp.Path() / "dumped" / "resources" / "_NBKeys.pem"));

    // The project setting alone, with a second key added for a rotation.
    WriteText(temp.Path() / "dumped" / "public-keys.pem",
              ReadText(temp.Path() / "dumped" / "public-keys.pem") + ReadText(temp.Path() / "other.pub.pem"));
    // The rebuild gets no --public-key or --project-id, so both keys and the project id must come
    // from the dumped folder alone.
    ASSERT_EQ(RunTool({"build", temp / "dumped", "-o", temp / "rotated.dat"}).exitCode, 0);
    nb::SigningKeys keys;
    std::string error;
    ASSERT_EQ(nb::ReadDataFileSigningKeys(temp / "rotated.dat", keys, error), nb::EDataFileKeys::kPresent) << error;
    EXPECT_EQ(keys.projectId, kProjectId);
    EXPECT_EQ(keys.keys.size(), 2u);
}

// Without keys, the data file has no _NBKeys.pem entry and the key reader returns kNone.
// --public-key without --project-id fails, a private key passed as public fails, and neither
// leaves x.dat.
TEST(nbpackSigning, ADataFileWithoutKeysHasNoKeyEntryAndKeysWithoutAnIdentityAreRefused) {
    TempFolder temp;
    CopyDemoProject(temp.Path() / "project");
    ASSERT_EQ(RunTool({"build", temp / "project", "-o", temp / "plain.dat"}).exitCode, 0);
    nb::DataFileReader reader;
    ASSERT_TRUE(reader.OpenFile(temp / "plain.dat"));
    EXPECT_EQ(reader.Find("_NBKeys.pem"), nullptr);
    nb::SigningKeys keys;
    std::string error;
    EXPECT_EQ(nb::ReadDataFileSigningKeys(temp / "plain.dat", keys, error), nb::EDataFileKeys::kNone);

    ASSERT_EQ(RunTool({"keygen", "-o", temp / "k"}).exitCode, 0);
    const RunResult noId =
        RunTool({"build", temp / "project", "--public-key", temp / "k.pub.pem", "-o", temp / "x.dat"});
    EXPECT_EQ(noId.exitCode, 1);
    EXPECT_NE(noId.err.find("--project-id"), std::string::npos) << noId.err;
    const RunResult privateAsPublic = RunTool(
        {"build", temp / "project", "--public-key", temp / "k.key.pem", "--project-id", "p", "-o", temp / "x.dat"});
    EXPECT_EQ(privateAsPublic.exitCode, 1);
    EXPECT_FALSE(fs::exists(temp.Path() / "x.dat"));
    fs::create_directories(temp.Path() / "project" / "resources");
    // A project resource named _nbkeys.pem, which differs from the key entry's name only in case,
    // also makes the build fail.
    WriteText(temp.Path() / "project" / "resources" / "_nbkeys.pem", "x");
    EXPECT_EQ(RunTool({"build", temp / "project", "-o", temp / "y.dat"}).exitCode, 1);
}

}  // namespace

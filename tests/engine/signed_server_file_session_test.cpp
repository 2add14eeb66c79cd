// Signed server files on the shipped engine: a data file that carries a
// public key makes the real engine refuse a server file that is forged,
// altered, replayed or expired, and a self-update payload that is not the
// one the signature lists; each refusal names its check in the log and runs
// nothing. Without a key the engine reads unsigned files as before.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/datafile/crc_inventory.h"
#include "core/datafile/data_file_writer.h"
#include "core/project/project_file.h"
#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_data.h"
#include "core/serverfile/server_file_xml.h"
#include "core/signing/signature_file.h"
#include "core/signing/signing_keys.h"
#include "ecdsa_signer.h"
#include "engine_run.h"
#include "program_wait.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/signed_serial_store.h"
#include "sys/version_info.h"
#include "test_servers.h"

namespace nb {
namespace {

// The key the server file is encrypted with; Project stores the same key in the data file so the
// engine can decode what Encoded writes.
const char kServerFileKey[] = "signed-key";
// Project registers the update server under this name, and kClientScript asks GetServerFile for
// 'Loopback', so the two must stay equal.
const char kServerName[] = "Loopback";

// Fetches, runs the Server Script when the fetch worked, and writes
// "<fetched> <last error>" to run_<_ClientRestarted>.txt beside the engine.
const char kClientScript[] =
    "local fetched = Novabridge.GetServerFile('Loopback', false)\r\n"
    "local code = Application.GetLastError()\r\n"
    "if fetched then Novabridge.RunScript('Server Script') end\r\n"
    "local f = io.open(_SourceFolder .. '\\\\run_' .. tostring(_ClientRestarted) .. '.txt', 'wb')\r\n"
    "f:write(tostring(fetched) .. ' ' .. code)\r\n"
    "f:close()\r\n";

// Proves the Server Script ran, and what the payload queries answer in it.
const char kServerScript[] =
    "local p = Novabridge.GetSignedPayload('setup.exe')\r\n"
    "local good = Novabridge.VerifySignedPayload('setup.exe', _SourceFolder .. '\\\\setup.exe')\r\n"
    "local bad = Novabridge.VerifySignedPayload('setup.exe', _SourceFolder .. '\\\\other.exe')\r\n"
    "local f = io.open(_SourceFolder .. '\\\\server_ran.txt', 'wb')\r\n"
    "f:write(p and (p.Size .. ' ' .. p.SHA256) or 'nil', ' ', tostring(good), ' ', tostring(bad), ' ',\r\n"
    "        Crypto.SHA256File(_SourceFolder .. '\\\\setup.exe'))\r\n"
    "f:close()\r\n";

// The bytes of setup.exe beside the engine and of its signed payload entry; other.exe is these
// bytes plus "!", so its size and hash differ from the entry.
const char kInstaller[] = "the installer a Server Script downloads";

// Seconds since the epoch, the unit the signature's expiry is set in here: Now() + 86400 is a day
// ahead.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Hex text of a digest, the form the Server Script's Crypto.SHA256File and payload SHA256 results
// are compared against.
std::string Hex(const Sha256Digest& digest) { return HexText(digest.data(), digest.size()); }

// Takes the string's chars as raw bytes, so the digest covers exactly what is written to files or
// served.
Sha256Digest Sha256(const std::string& bytes) {
    return nbpack::Sha256Of(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// A payload entry as the signature lists it: name, byte count and SHA-256. For kInstaller the size
// is the literal's length without its terminating null.
SignedPayload Payload(const std::string& name, const std::string& bytes) {
    return {name, bytes.size(), Sha256(bytes)};
}

// A fresh P-256 key pair made on construction; a failed generation is recorded as a test failure,
// not thrown.
struct Signer {
    P256PrivateKey key;
    Signer() {
        std::string error;
        EXPECT_TRUE(nbpack::GenerateP256Key(key, error)) << error;
    }
    // The signed message is the signature header text followed directly by the server file's
    // bytes, so a change to either, even one byte of the server file, makes the signature fail to
    // verify.
    std::string Sign(const std::string& projectId, std::uint64_t serial, std::int64_t expires,
                     const std::string& serverFile, std::vector<SignedPayload> payloads) const {
        SignatureFile file;
        file.projectId = projectId;
        file.serial = serial;
        file.expires = expires;
        file.keyId = P256KeyId(key.publicKey);
        file.payloads = std::move(payloads);
        const std::string header = WriteSignatureHeader(file);
        std::vector<std::uint8_t> message(header.begin(), header.end());
        message.insert(message.end(), serverFile.begin(), serverFile.end());
        std::string error;
        EXPECT_TRUE(nbpack::SignP256(key, message, file.signature, error)) << error;
        return WriteSignatureFile(file);
    }
};

// One key pair for the whole test program, made on the first call: the data files' signing keys
// entry and every genuine signature must use the same key, or nothing would verify.
const Signer& Publisher() {
    static const Signer signer;
    return signer;
}

// `release` names the project's release in a comment of its Client Script,
// so two releases' data files differ where the CRC inventory looks.
ProjectData Project(const std::string& address, const std::string& release = "installed", bool folder = false) {
    // The release name becomes a Lua comment at the script's end, so the project bytes change
    // while what the script does stays the same.
    ProjectData project =
        test::ProjectRunning(std::string(kClientScript) + "-- " + release + "\r\n", "%SourceFolder%\\update.log");
    project.clientData.logOverwrite = 0;  // a restarted engine appends
    project.clientData.serverFileName = "Update";
    project.clientData.serverFileKey = kServerFileKey;
    CServerFileLocation server;
    // A folder server takes the address as a disk path and reads Update.nb1 and its ".sig" from
    // there instead of over HTTP.
    server.type = folder ? kServerFolder : kServerHttp;
    server.serverName = kServerName;
    server.address = address;
    server.port = test::Servers().http;
    server.timeout = 10;
    project.clientData.updateServers = {server};
    return project;
}

// The engine's data file, with the signing keys' entry when a project id is
// given; `dtValue` lets two data files differ only where the CRC inventory
// does not look.
bool WriteDataFile(const std::string& path, const ProjectData& project, const std::string& projectId,
                   std::int32_t dtValue = 0) {
    DataFileWriter writer;
    bool ok = writer.Add("_VQProj.dat", WriteProjectFile(project), EEntryCompression::kDeflated) &&
              writer.Add("_VQProjDT.dat", WriteProjectDTFile(dtValue), EEntryCompression::kStored);
    // Only a non-empty project id adds the signing keys entry, holding that id and the publisher's
    // public key; with an empty id the data file has no key and the engine reads unsigned server
    // files.
    if (ok && !projectId.empty()) {
        SigningKeys keys;
        keys.projectId = projectId;
        keys.keys.push_back(Publisher().key.publicKey);
        const std::string text = WriteSigningKeys(keys);
        ok = static_cast<bool>(writer.Add(kSigningKeysEntryName,
                                          std::vector<std::uint8_t>(text.begin(), text.end()),
                                          EEntryCompression::kStored));
    }
    // FinishToFile runs only if every Add worked; an earlier failure returns false and writes
    // nothing.
    return ok && static_cast<bool>(writer.FinishToFile(path));
}

// The server file of a release that changes nothing: it names the running engine's own version and
// build and sets no data file inventory, so the engine neither downloads nor restarts, and it
// carries the Server Script the Client Script runs.
ServerFileData Release() {
    ServerFileData release;
    release.currentExeVersion = FileVersionText(NB_ENGINE_EXE);
    release.buildSignature = FilePrivateBuildText(NB_ENGINE_EXE);
    release.serverScripts = {CQBEvent{"", "Server Script", kServerScript}};
    return release;
}

// Encrypts the server file XML with kServerFileKey; signatures are made over these encrypted
// bytes, the ones actually served.
std::string Encoded(const ServerFileData& record) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(EncodeServerFileBytes(WriteServerFileXml(record), kServerFileKey, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// Each case's project has an identity of its own, so the serials it stores
// stay apart; the key goes with the test.
class SerialKey {
public:
    // Deletes the registry tree under kSignedSerialKeyPrefix plus the id both on construction and
    // on destruction, so a serial stored by an earlier run or another case never decides this one;
    // the result of the delete is ignored, so a missing tree is fine.
    explicit SerialKey(std::string projectId) : projectId_(std::move(projectId)) { Delete(); }
    ~SerialKey() { Delete(); }
    const std::string& Id() const { return projectId_; }

private:
    void Delete() { ::RegDeleteTreeA(HKEY_CURRENT_USER, (kSignedSerialKeyPrefix + projectId_).c_str()); }
    std::string projectId_;
};

// What the restarted engine wrote, once it and every engine it started have
// ended (the engine that ran first started it before it ended).
std::string WaitForFile(const test::TestFolder& folder, const std::string& name) {
    // Waits for every program running from the folder, so the restarted engine has finished
    // writing; a timeout fails the test, but the file is still read.
    EXPECT_TRUE(test::WaitForProgramsIn(folder.Path()));
    return test::ReadWholeFile(folder / name);
}

// kNone and kUnsignedNoKey are the cases the engine accepts; every other value makes it refuse the
// server file.
enum class Attack { kNone, kUnsignedNoKey, kNoSignature, kWrongKey, kTamperedByte, kExpired, kLowerSerial };

struct CheckCase {
    const char* name;
    Attack attack;
    const char* logPart;  // the line that names the check
    bool folderServer;    // read from a folder (with its ".sig" beside it) instead of HTTP
};

class SignedServerFileSession : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SignedServerFileSession, TheEngineRunsOnlyWhatPassesEveryCheck) {
    NB_REQUIRE_SERVERS();
    const CheckCase& c = GetParam();
    const test::TestServers& servers = test::Servers();
    const std::string served = std::string("signed-") + c.name;
    ::CreateDirectoryA(servers.RootPath(served).c_str(), nullptr);
    // Each case gets its own project id, and with it its own stored serial.
    SerialKey serials(std::string("nbtest.signing.") + c.name);

    test::TestFolder folder;
    // Only kUnsignedNoKey writes the data file without a signing key.
    const bool keyed = c.attack != Attack::kUnsignedNoKey;
    // A folder server gets the served folder's disk path; HTTP reaches the same folder through the
    // loopback server.
    const std::string address = c.folderServer ? servers.RootPath(served) : "http://127.0.0.1/" + served;
    ASSERT_TRUE(WriteDataFile(folder / "novabridge.dat", Project(address, "installed", c.folderServer),
                              keyed ? serials.Id() : ""));
    test::WriteWholeFile(folder / "setup.exe", kInstaller);
    test::WriteWholeFile(folder / "other.exe", std::string(kInstaller) + "!");

    std::string nb1 = Encoded(Release());
    const std::vector<SignedPayload> payloads = {Payload("setup.exe", kInstaller)};
    // For kLowerSerial the store already holds 1001 and this file is signed with 1000, so the
    // engine logs that 1000 is lower than 1001 and refuses it.
    std::uint64_t serial = 1000;
    std::int64_t expires = Now() + 86400;
    // Expired a minute ago; every other case expires a day from now.
    if (c.attack == Attack::kExpired) expires = Now() - 60;
    if (c.attack == Attack::kLowerSerial) {
        ASSERT_TRUE(RaiseHighestSerial(serials.Id(), 1001));
    }
    // Signed over the untampered nb1, so kTamperedByte changes the served bytes after the
    // signature is made.
    std::string signature = Publisher().Sign(serials.Id(), serial, expires, nb1, payloads);
    if (c.attack == Attack::kWrongKey) {
        // A forger's own key pair, its signature claiming the publisher's key.
        const Signer forger;
        signature = forger.Sign(serials.Id(), serial, expires, nb1, payloads);
        const std::string publisherId = P256KeyId(Publisher().key.publicKey);
        // The forged signature is made with the forger's key, then the 16 characters after "Key: "
        // are replaced by the publisher's key id, so the engine checks it against the publisher's
        // public key and it does not verify.
        signature.replace(signature.find("Key: ") + 5, 16, publisherId);
    }
    // XOR with 0x20 flips one bit of one byte: in a 300-byte file, byte 100.
    if (c.attack == Attack::kTamperedByte) nb1[nb1.size() / 3] ^= 0x20;
    servers.WriteRootFile(served + "/Update.nb1", nb1);
    // A signature file left in this folder by an earlier run would otherwise still be served in
    // the cases that must have none.
    const std::string sigPath = servers.RootPath(served + "/Update.nb1.sig");
    ::DeleteFileA(sigPath.c_str());
    if (c.attack != Attack::kNoSignature && c.attack != Attack::kUnsignedNoKey) {
        servers.WriteRootFile(served + "/Update.nb1.sig", signature);
    }

    // The /T: switch puts the session folder under the test folder's tmp.
    const WatchResult run = test::RunEngineIn(folder, "/NOFOCUS \"/T:" + (folder / "tmp") + "\"");
    ASSERT_TRUE(run.started) << run.error;
    ASSERT_FALSE(run.timedOut);
    // Release() asks for no update, so no case restarts: every run ends with 0 and shows no box.
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty());

    const bool accepted = c.attack == Attack::kNone || c.attack == Attack::kUnsignedNoKey;
    const std::string log = test::ReadWholeFile(folder / "update.log");
    EXPECT_NE(log.find(c.logPart), std::string::npos) << log;
    // Only the first engine runs, so only run_false.txt is written: an accepted fetch gives "true
    // 0", a refused one gives false with last error 3603, and the Server Script does not run.
    EXPECT_EQ(test::ReadWholeFile(folder / "run_false.txt"), accepted ? "true 0" : "false 3603");
    if (!accepted) {
        EXPECT_FALSE(FileExists(folder / "server_ran.txt")) << "the refused Server Script ran";
        // A refused file stores no serial: the store stays empty, or keeps the 1001 raised
        // beforehand in the replay case.
        EXPECT_EQ(ReadHighestSerial(serials.Id()), c.attack == Attack::kLowerSerial ? std::optional<std::uint64_t>(1001)
                                                                                   : std::nullopt);
        return;
    }
    const std::string installerHash = Hex(Sha256(kInstaller));
    if (c.attack == Attack::kNone) {
        // Accepting a signed file stores its serial, 1000, as the highest seen for this project.
        EXPECT_EQ(ReadHighestSerial(serials.Id()), std::optional<std::uint64_t>(serial));
        EXPECT_EQ(test::ReadWholeFile(folder / "server_ran.txt"),
                  std::to_string(sizeof kInstaller - 1) + " " + installerHash + " true false " + installerHash);
        EXPECT_NE(log.find("'setup.exe' does not match its signed size and SHA-256"), std::string::npos) << log;
    } else {
        // No key: nothing is asked of the server beyond the server file, and
        // there are no signed payloads to ask about.
        EXPECT_EQ(log.find("signature"), std::string::npos) << log;
        // Without a key GetSignedPayload gives nil and both checks are false, while
        // Crypto.SHA256File still hashes the file.
        EXPECT_EQ(test::ReadWholeFile(folder / "server_ran.txt"), "nil false false " + installerHash);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, SignedServerFileSession,
    ::testing::Values(
        CheckCase{"good", Attack::kNone, "Server file signature verified: key ", false},
        CheckCase{"unsigned_without_key", Attack::kUnsignedNoKey, "Exit update process (Return code: 0)", false},
        CheckCase{"no_signature", Attack::kNoSignature, "Server file refused: it has no signature file", false},
        CheckCase{"forged", Attack::kWrongKey, "Server file refused: its signature does not verify", false},
        CheckCase{"tampered_byte", Attack::kTamperedByte, "Server file refused: its signature does not verify",
                  false},
        CheckCase{"expired", Attack::kExpired, "Server file refused: it expired on ", false},
        CheckCase{"replayed_older", Attack::kLowerSerial,
                  "Server file refused: its serial 1000 is lower than serial 1001 accepted before", false},
        CheckCase{"folder_good", Attack::kNone, "Server file signature verified: key ", true},
        CheckCase{"folder_tampered_byte", Attack::kTamperedByte,
                  "Server file refused: its signature does not verify", true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Self-update payloads: the server file is good and signed, but what the
// server hands out as the ".nb3" or ".nb2" is not what it lists.
enum class Payload_ { kSwappedEngine, kEngineWithBytesAdded, kTruncatedData, kOldData, kGoodData };

// exitCode is what the first engine ends with: 0 when the update is refused, 11 when the new data
// file is installed and the engine restarts.
struct PayloadCase {
    const char* name;
    Payload_ served;
    unsigned long exitCode;
    const char* logPart;
};

class SignedUpdatePayloadSession : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(SignedUpdatePayloadSession, OnlyTheListedBytesReplaceTheEngineOrTheDataFile) {
    NB_REQUIRE_SERVERS();
    const PayloadCase& c = GetParam();
    const test::TestServers& servers = test::Servers();
    const std::string served = std::string("signed-update-") + c.name;
    ::CreateDirectoryA(servers.RootPath(served).c_str(), nullptr);
    // A prefix of its own keeps these projects' serials apart from those of the check cases.
    SerialKey serials(std::string("nbtest.signing.update.") + c.name);
    const std::string address = "http://127.0.0.1/" + served;

    test::TestFolder folder;
    ASSERT_TRUE(WriteDataFile(folder / "novabridge.dat", Project(address), serials.Id()));
    // Kept to show that a refused update leaves the installed data file byte for byte.
    const std::string oldData = test::ReadWholeFile(folder / "novabridge.dat");
    // The release's data file and an older build of it that differs only in
    // _VQProjDT.dat, which the CRC inventory does not compare: the inventory
    // alone would take either.
    test::TestFolder published;
    ASSERT_TRUE(WriteDataFile(published / "new.dat", Project(address, "release"), serials.Id(), 7));
    ASSERT_TRUE(WriteDataFile(published / "old.dat", Project(address, "release"), serials.Id(), 6));
    // newData, with dtValue 7, is what the signature lists; old.dat, with 6, has the same
    // inventory but a different SHA-256.
    const std::string newData = test::ReadWholeFile(published / "new.dat");
    const std::string nextEngine = test::ReadWholeFile(NB_NEXT_ENGINE_EXE);

    ServerFileData release = Release();
    std::vector<SignedPayload> payloads;
    // Engine cases advertise the next engine's version and build, so the engine wants Update.nb3;
    // data cases keep the running engine and list the new inventory, so it wants Update.nb2.
    const bool engineUpdate = c.served == Payload_::kSwappedEngine || c.served == Payload_::kEngineWithBytesAdded;
    if (engineUpdate) {
        release.currentExeVersion = FileVersionText(NB_NEXT_ENGINE_EXE);
        release.buildSignature = FilePrivateBuildText(NB_NEXT_ENGINE_EXE);
        payloads.push_back(Payload("Update.nb3", nextEngine));
        // The served bytes differ from the listed nextEngine: either another program entirely, or
        // the right bytes with "appended" added at the end.
        servers.WriteRootFile(served + "/Update.nb3", c.served == Payload_::kSwappedEngine
                                                          ? test::ReadWholeFile(NB_UNSIGNED_PROGRAM_EXE)
                                                          : nextEngine + "appended");
    } else {
        ASSERT_TRUE(BuildCrcInventory(published / "new.dat", release.datFileInventory));
        payloads.push_back(Payload("Update.nb2", newData));
        std::string servedData = newData;
        // Truncation drops the last 100 bytes: a 5000-byte data file is served as 4900 while the
        // signature lists 5000.
        if (c.served == Payload_::kTruncatedData) servedData.resize(servedData.size() - 100);
        if (c.served == Payload_::kOldData) servedData = test::ReadWholeFile(published / "old.dat");
        servers.WriteRootFile(served + "/Update.nb2", servedData);
    }
    const std::string nb1 = Encoded(release);
    servers.WriteRootFile(served + "/Update.nb1", nb1);
    // Serial 5 and an hour's expiry; the serial store for this id was just emptied, so the
    // signature itself passes and only the payload check can refuse.
    servers.WriteRootFile(served + "/Update.nb1.sig", Publisher().Sign(serials.Id(), 5, Now() + 3600, nb1, payloads));

    const WatchResult run = test::RunEngineIn(folder, "/NOFOCUS \"/T:" + (folder / "tmp") + "\"");
    ASSERT_TRUE(run.started) << run.error;
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, c.exitCode);

    if (c.served == Payload_::kGoodData) {
        // The accepted data update restarts the engine, which fetches again with _ClientRestarted
        // true; the installed file then equals newData exactly and its session folder is gone.
        EXPECT_EQ(WaitForFile(folder, "run_true.txt"), "true 0");
        EXPECT_EQ(test::ReadWholeFile(folder / "novabridge.dat"), newData);
        EXPECT_FALSE(PathExists(folder / "tmp\\_qb_vq2_temp_0"));
    } else {
        // A refused update still lets the fetch succeed, so the first engine writes "true 0" and
        // does not restart; engine and data file stay as they were and no hand-over copy is left.
        EXPECT_EQ(test::ReadWholeFile(folder / "run_false.txt"), "true 0");
        EXPECT_EQ(test::ReadWholeFile(folder / "novabridge.dat"), oldData);
        EXPECT_EQ(test::ReadWholeFile(folder / "novabridge.exe"), test::ReadWholeFile(NB_ENGINE_EXE));
        EXPECT_FALSE(FileExists(folder / "Update.nb3"));
    }
    const std::string log = test::ReadWholeFile(folder / "update.log");
    EXPECT_NE(log.find(c.logPart), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, SignedUpdatePayloadSession,
    ::testing::Values(
        PayloadCase{"swapped_engine", Payload_::kSwappedEngine, 0,
                    "Update refused: 'Update.nb3' does not match its signed size and SHA-256"},
        PayloadCase{"engine_with_bytes_added", Payload_::kEngineWithBytesAdded, 0,
                    "Update refused: 'Update.nb3' does not match its signed size and SHA-256"},
        PayloadCase{"truncated_data", Payload_::kTruncatedData, 0,
                    "Update refused: 'Update.nb2' does not match its signed size and SHA-256"},
        PayloadCase{"old_data_with_new_server_file", Payload_::kOldData, 0,
                    "Update refused: 'Update.nb2' does not match its signed size and SHA-256"},
        PayloadCase{"good_data", Payload_::kGoodData, 11, "Dat file updated"}),
    [](const ::testing::TestParamInfo<PayloadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nb

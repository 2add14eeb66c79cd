// The update service on its own: what a fetch from a folder server returns
// (its code and the failure line it logged) and what it leaves in the
// session, without a script action in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/log/log_line.h"
#include "core/project/error_codes.h"
#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_xml.h"
#include "ecdsa_signer.h"
#include "session/server_file_fetch.h"
#include "session_fixture.h"

namespace nb {
namespace {

const char kKey[] = "service-key";

enum class Keys { kNone, kPresent, kBroken };

class ServerFileService : public test::SessionFixture {
protected:
    ServerFileService() {
        EnableLog();
        server.type = kServerFolder;
        server.serverName = "Local";
        server.address = "%ServerFolder%\\\\";  // expanded, trailing backslashes dropped
        session->sessionVariables.Set("%ServerFolder%", folder.Path());
    }

    void Publish(const std::string& bytes) { test::WriteWholeFile(folder / "Update.nb1", bytes); }
    static std::string ServerFileBytes() {
        ServerFileData record;
        record.serverScripts = {CQBEvent{"", "Server Script", "ran = true"}};
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(EncodeServerFileBytes(WriteServerFileXml(record), kKey, bytes));
        return std::string(bytes.begin(), bytes.end());
    }
    void UseKeys(Keys keys) {
        session->signedServerFile.reset();
        session->signingKeys = SigningKeys();
        session->signingKeysError.clear();
        session->signingKeysState = EDataFileKeys::kNone;
        if (keys == Keys::kPresent) {
            P256PrivateKey key;
            std::string error;
            ASSERT_TRUE(nbpack::GenerateP256Key(key, error)) << error;
            session->signingKeys.projectId = "service-test";
            session->signingKeys.keys.push_back(key.publicKey);
            session->signingKeysState = EDataFileKeys::kPresent;
        } else if (keys == Keys::kBroken) {
            session->signingKeysError = "no key block";
            session->signingKeysState = EDataFileKeys::kBroken;
        }
    }
    // The line a failed fetch logs and returns for `code`.
    std::string FailureLine(std::int32_t code) const {
        return "ERR_SERVER_FILE_DOWNLOAD Server ID: Local : " + std::string(ErrorKeyOf(code));
    }

    CServerFileLocation server;
    UpdateDownloader transfers;
};

TEST_F(ServerFileService, AFetchReturnsItsCodeAndFailureLine) {
    struct Case {
        const char* what;
        std::string published;  // empty: no file
        Keys keys;
        std::int32_t code;
        const char* refusal;  // the start of the read's own log line; "" none
    };
    const Case cases[] = {
        {"a good file", ServerFileBytes(), Keys::kNone, kServerFileOk, ""},
        {"a missing file", "", Keys::kNone, kServerFileNotFound, ""},
        {"a short file", std::string(8, '\0'), Keys::kNone, kServerFileSize, ""},
        // Cipher text with sizes that fit it, which deciphers to nothing readable.
        {"a file that does not decode", std::string(56, 'x') + std::string("\x30\0\0\0\x64\0\0\0", 8), Keys::kNone,
         kServerFileRead, ""},
        {"an unsigned file where keys are held", ServerFileBytes(), Keys::kPresent, kServerFileRead,
         "Server file refused: it has no signature file"},
        {"keys that cannot be read", ServerFileBytes(), Keys::kBroken, kServerFileRead,
         "Server file refused: the data file's signing keys cannot be read (no key block)."},
    };
    for (const Case& c : cases) {
        ::DeleteFileA((folder / "Update.nb1").c_str());
        if (!c.published.empty()) Publish(c.published);
        UseKeys(c.keys);
        session->serverFile = ServerFileData();
        session->serverFile.lastError = -1;

        const ServerFileFetch fetch =
            FetchServerFile(UpdateContextOf(*session, transfers), server, "Update", kKey, false);
        EXPECT_EQ(fetch.code, c.code) << c.what;
        EXPECT_EQ(fetch.Fetched(), c.code == kServerFileOk) << c.what;
        EXPECT_EQ(static_cast<bool>(fetch), c.code == kServerFileOk) << c.what;
        EXPECT_FALSE(fetch.aborted) << c.what;
        EXPECT_EQ(fetch.logText, c.code == kServerFileOk ? std::string() : FailureLine(c.code)) << c.what;
        EXPECT_EQ(session->serverFile.lastError, c.code) << c.what;
        EXPECT_EQ(session->serverFile.serverFileName, "Update") << c.what;
        EXPECT_EQ(session->serverFile.loaded, c.code == kServerFileOk) << c.what;
        EXPECT_EQ(session->serverFile.workingServer.serverName, c.code == kServerFileOk ? "Local" : "") << c.what;
        if (c.code != kServerFileOk) {
            EXPECT_TRUE(LogHas(fetch.logText)) << c.what;
        }

        // The local read underneath gives the same code, and the refusal as its text.
        const UpdateResult read = ReadLocalServerFile(*session, session->log, folder / "Update.nb1", kKey);
        EXPECT_EQ(read.code, c.code) << c.what;
        EXPECT_EQ(read.logText.substr(0, std::string(c.refusal).size()), c.refusal) << c.what;
        EXPECT_EQ(read.logText.empty(), *c.refusal == '\0') << c.what;
    }
}

TEST_F(ServerFileService, AFetchedFileIsHandedOverBeforeTheSelfUpdate) {
    Publish(ServerFileBytes());
    const ServerFileFetch fetch = FetchServerFile(UpdateContextOf(*session, transfers), server, "Update", kKey, false);
    ASSERT_TRUE(fetch.Fetched()) << fetch.logText;
    // The language step ran once, for the current language.
    const std::string log = LogText();
    const std::size_t language = log.find("Language set: Primary = ");
    ASSERT_NE(language, std::string::npos) << log;
    EXPECT_EQ(log.find("Language set: ", language + 1), std::string::npos) << log;
    // The record names no release: the self-update found nothing to do.
    EXPECT_EQ(log.find("Automatic update required."), std::string::npos) << log;
    EXPECT_FALSE(session->exitRequested);

    // A load applies the language again, a failed one does not.
    const UpdateResult loaded = LoadServerFile(UpdateContextOf(*session, transfers), folder / "Update.nb1", kKey);
    EXPECT_TRUE(loaded.Ok());
    const UpdateResult missing = LoadServerFile(UpdateContextOf(*session, transfers), folder / "None.nb1", kKey);
    EXPECT_EQ(missing.code, kServerFileNotFound);
    EXPECT_EQ(session->serverFile.lastError, kServerFileNotFound);
    std::size_t count = 0;
    for (std::size_t at = LogText().find("Language set: "); at != std::string::npos;
         at = LogText().find("Language set: ", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

}  // namespace
}  // namespace nb

// The transfer engine against the loopback servers: result codes and texts
// of the error answers, progress, files, forms, proxies, FTP and HTTPS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/internet_transfer.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "test_folder.h"
#include "test_servers.h"

namespace nb::test {
namespace {

struct Report {
    uint64_t total, done;
    int secondsLeft;
    std::string timeLeft, status;
};

// Records every progress report; may cancel at one byte report.
class RecordingEngine : public InternetTransfer {
public:
    RecordingEngine() { interactiveAuth = 0; }
    int OnProgress(uint64_t total, uint64_t done, double, int secondsLeft, const std::string& timeLeft,
                   const std::string& status) override {
        reports.push_back({total, done, secondsLeft, timeLeft, status});
        if (status.empty() && --cancelOnBytes == 0) return 0;
        return 1;
    }
    std::vector<Report> ByteReports() const {
        std::vector<Report> bytes;
        for (const Report& r : reports)
            if (r.status.empty()) bytes.push_back(r);
        return bytes;
    }
    bool Saw(const std::string& status) const {
        for (const Report& r : reports)
            if (r.status == status) return true;
        return false;
    }
    std::vector<Report> reports;
    int cancelOnBytes = -1;  // cancel at this byte report
};

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    unique_hfind find(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!find) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileA(find.get(), &found));
    return names;
}

class InternetTransfers : public ::testing::Test {
protected:
    void SetUp() override {
        NB_REQUIRE_SERVERS();
        Servers().WriteRootFile("hello.txt", "hello");
    }
    int Memory(RecordingEngine& engine, const std::string& url, std::vector<unsigned char>& buffer,
               const std::string& user = "", const std::string& password = "", int timeout = 5,
               const std::string& proxy = "") {
        return engine.DownloadToMemory(url, buffer, user, password, "", "", proxy, Servers().http, timeout, 0, false);
    }
    static std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }
    TestFolder folder;
};

TEST_F(InternetTransfers, AnswersOfTheServer) {
    // The system keeps credentials that once passed for a host, so the refused
    // ones come first.
    struct Case { const char* path; const char* user; const char* password; int result; int status; const char* body; }
    cases[] = {
        {"/hello.txt", "", "", kTransferOk, 200, "hello"},
        {"/redirect/hello.txt", "", "", kTransferOk, 200, "hello"},
        {"/nolength/hello.txt", "", "", kTransferOk, 200, "hello"},
        {"/auth/hello.txt", "", "", kTransferHttpStatus, 401, ""},
        {"/auth/hello.txt", "nbuser", "wrong", kTransferHttpStatus, 401, ""},
        {"/auth/hello.txt", "nbuser", "nbpass", kTransferOk, 200, "hello"},
        {"/status/400", "", "", kTransferStatus400, 400, ""},
        {"/status/403", "", "", kTransferStatus403, 403, ""},
        {"/missing.txt", "", "", kTransferStatus404, 404, ""},
        {"/status/500", "", "", kTransferStatus500, 500, ""},
        {"/status/503", "", "", kTransferStatus503, 503, ""},
        {"/status/418", "", "", kTransferHttpStatus, 418, ""},
    };
    for (const Case& c : cases) {
        RecordingEngine engine;
        std::vector<unsigned char> buffer;
        EXPECT_EQ(Memory(engine, Servers().Http(c.path), buffer, c.user, c.password), c.result) << c.path;
        EXPECT_EQ(engine.httpStatus, c.status) << c.path;
        EXPECT_EQ(Text(buffer), c.body) << c.path;
        if (c.status != 200) {
            EXPECT_EQ(engine.errorText, "Incorrect HTTP status returned by server: " + std::to_string(c.status));
        }
    }
}

TEST_F(InternetTransfers, BrokenConnections) {
    RecordingEngine dropped;
    std::vector<unsigned char> buffer;
    EXPECT_EQ(Memory(dropped, Servers().Http("/drop"), buffer), kTransferRead);
    EXPECT_EQ(dropped.errorText.rfind("Error downloading file: ", 0), 0u) << dropped.errorText;

    // The server sends half the body and stops; the 2 s receive time-out ends it.
    RecordingEngine stalled;
    EXPECT_EQ(Memory(stalled, Servers().Http("/stall"), buffer, "", "", 2), kTransferRead);

    // Nothing listens on port 1.
    RecordingEngine refused;
    EXPECT_EQ(refused.DownloadToMemory("http://127.0.0.1/x", buffer, "", "", "", "", "", 1, 2, 0, false),
              kTransferOpenRequest);
    EXPECT_EQ(refused.errorText, "Send request failed: " + std::to_string(refused.errorCode));
}

TEST_F(InternetTransfers, ProgressReports) {
    RecordingEngine engine;
    std::vector<unsigned char> buffer;
    ASSERT_EQ(Memory(engine, Servers().Http("/large/300000"), buffer), kTransferOk);
    EXPECT_EQ(buffer.size(), 300000u);
    EXPECT_TRUE(engine.Saw("MSG_INITIALIZING"));
    EXPECT_TRUE(engine.Saw("MSG_CONNECTING_TO_SERVER"));
    const auto bytes = engine.ByteReports();
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.front().done, 0u);
    EXPECT_EQ(bytes.front().timeLeft, "00:00");
    EXPECT_EQ(bytes.back().done, 300000u);
    EXPECT_EQ(bytes.back().total, 300000u);

    // Without a length every update says total 0, no time left.
    RecordingEngine unknown;
    ASSERT_EQ(Memory(unknown, Servers().Http("/nolength/hello.txt"), buffer), kTransferOk);
    const auto updates = unknown.ByteReports();
    ASSERT_EQ(updates.size(), 3u);  // start, the one block, end
    EXPECT_EQ(updates[1].total, 0u);
    EXPECT_EQ(updates[1].secondsLeft, -1);
    EXPECT_EQ(updates[1].timeLeft, "");
}

TEST_F(InternetTransfers, CancelDuringRead) {
    RecordingEngine engine;
    engine.cancelOnBytes = 2;  // the first block after the start report
    std::vector<unsigned char> buffer;
    EXPECT_EQ(Memory(engine, Servers().Http("/large/100000"), buffer), kTransferCancelled);
    EXPECT_EQ(engine.errorCode, 0u);
}

TEST_F(InternetTransfers, DownloadToFileReplacesOnlyOnSuccess) {
    const std::string target = folder / "out.bin";
    WriteWholeFile(target, "old");
    RecordingEngine failing;
    EXPECT_EQ(failing.DownloadToFile(Servers().Http("/missing.txt"), target, "", "", "", "", "", Servers().http, 5, 0,
                                     false),
              kTransferStatus404);
    EXPECT_EQ(ReadWholeFile(target), "old");
    RecordingEngine dropped;
    EXPECT_EQ(dropped.DownloadToFile(Servers().Http("/drop"), target, "", "", "", "", "", Servers().http, 5, 0, false),
              kTransferRead);
    EXPECT_EQ(ReadWholeFile(target), "old");

    RecordingEngine engine;
    EXPECT_EQ(engine.DownloadToFile(Servers().Http("/large/5000"), target, "", "", "", "", "", Servers().http, 5, 0,
                                    false),
              kTransferOk);
    EXPECT_EQ(ReadWholeFile(target).size(), 5000u);
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"out.bin"});  // no temporary file left

    RecordingEngine nowhere;
    EXPECT_EQ(nowhere.DownloadToFile(Servers().Http("/hello.txt"), folder / "no\\such\\f.txt", "", "", "", "", "",
                                     Servers().http, 5, 0, false),
              kTransferDestinationOpen);
    EXPECT_NE(nowhere.errorText, "");
}

TEST_F(InternetTransfers, SubmitForm) {
    struct Case { const char* values; bool useGet; const char* answer; } cases[] = {
        {"a;;b c;;x;;1", true, "GET /echo?a=b%20c&x=1\n"},
        {"a;;b c;;x;;1", false, "POST /echo\na=b%20c&x=1"},
        {"a;;1;;b", true, "GET /echo?a=1&b=\n"},
    };
    for (const Case& c : cases) {
        RecordingEngine engine;
        EXPECT_EQ(engine.SubmitForm(Servers().Http("/echo"), c.values, "", "", "", "", "", Servers().http, 5, c.useGet,
                                    false),
                  kTransferOk);
        EXPECT_EQ(engine.responseText, c.answer) << c.values;
    }
    RecordingEngine missing;
    EXPECT_EQ(missing.SubmitForm(Servers().Http("/status/404"), "a;;1", "", "", "", "", "", Servers().http, 5, false,
                                 false),
              kTransferStatus404);
}

TEST_F(InternetTransfers, RoutesAndPorts) {
    std::vector<unsigned char> buffer;
    // Without a proxy script a ";" in the URL is part of the query.
    RecordingEngine engine;
    ASSERT_EQ(Memory(engine, Servers().Http("/echo?f=a.exe;v=2"), buffer), kTransferOk);
    EXPECT_EQ(Text(buffer), "GET /echo?f=a.exe;v=2\n");
    // The port argument wins over a port in the URL.
    RecordingEngine ported;
    EXPECT_EQ(ported.DownloadToMemory("http://127.0.0.1:1/hello.txt", buffer, "", "", "", "", "", Servers().http, 5, 0,
                                      false),
              kTransferOk);
    // An explicit proxy carries the request.
    RecordingEngine proxied;
    ASSERT_EQ(Memory(proxied, Servers().Http("/via"), buffer, "", "", 5,
                     "http://127.0.0.1:" + std::to_string(Servers().proxy)),
              kTransferOk);
    EXPECT_EQ(Text(buffer), "proxy");
    RecordingEngine direct;
    ASSERT_EQ(Memory(direct, Servers().Http("/via"), buffer), kTransferOk);
    EXPECT_EQ(Text(buffer), "direct");
}

int CountTempFiles(const std::string& prefix) {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    int count = 0;
    for (const std::string& name : FileNames(std::string(temp)))
        if (name.rfind(prefix, 0) == 0) ++count;
    return count;
}

// The system's setting of a script URL is not read by every WinINet (not by
// Wine's); the script's download and answer are checked on their own.
TEST_F(InternetTransfers, ProxyScript) {
    const int tempFiles = CountTempFiles("QBW");
    // The served script answers "PROXY <proxy>; DIRECT"; the engine always adds a direct try.
    EXPECT_EQ(InternetTransfer::ProxyScriptAnswer(Servers().Http("/proxy.pac"), Servers().Http("/via")),
              "PROXY 127.0.0.1:" + std::to_string(Servers().proxy) + "; DIRECT; DIRECT");
    EXPECT_EQ(InternetTransfer::ProxyScriptAnswer(Servers().Http("/missing.pac"), Servers().Http("/via")), "");
    EXPECT_EQ(CountTempFiles("QBW"), tempFiles);  // the downloaded script is not left behind
}

TEST_F(InternetTransfers, SizesAndConnectionTests) {
    RecordingEngine engine;
    int64_t size = 0;
    EXPECT_EQ(engine.GetHttpFileSize(Servers().Http("/hello.txt"), size, "", "", "", "", "", Servers().http, 5, 0, false),
              kTransferOk);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(engine.GetHttpFileSize(Servers().Http("/nolength/hello.txt"), size, "", "", "", "", "", Servers().http, 5,
                                     0, false),
              kTransferOk);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(engine.TestConnection(Servers().Http("/hello.txt"), "", "", "", "", "", Servers().http, 5), 1);
    EXPECT_EQ(engine.TestConnection(Servers().Http("/missing.txt"), "", "", "", "", "", Servers().http, 5), 0);
    EXPECT_EQ(engine.httpStatus, 404);
}

TEST_F(InternetTransfers, Ftp) {
    std::vector<unsigned char> buffer;
    RecordingEngine engine;
    EXPECT_EQ(engine.FtpDownloadToMemory(Servers().Ftp("/hello.txt"), buffer, "anonymous", "visit@", "", "", "",
                                         Servers().ftp, 5, false, true),
              kTransferOk);
    EXPECT_EQ(Text(buffer), "hello");
    EXPECT_EQ(engine.isFtp, 1);
    EXPECT_EQ(engine.remoteFileName, "hello.txt");

    int64_t size = 0;
    EXPECT_EQ(engine.GetFtpFileSize(Servers().Ftp("/hello.txt"), size, "nbuser", "nbpass", "", "", "", Servers().ftp, 5,
                                    false, false),
              kTransferOk);
    EXPECT_EQ(size, 5);

    // ASCII mode: the server sends CR LF for every stored LF, so more bytes
    // arrive than the listing counts; binary mode keeps the stored bytes.
    Servers().WriteRootFile("lines.txt", "one\ntwo\nthree\n");
    struct Mode { bool ascii; const char* expected; } modes[] = {
        {true, "one\r\ntwo\r\nthree\r\n"},
        {false, "one\ntwo\nthree\n"},
    };
    for (const Mode& m : modes) {
        RecordingEngine lines;
        EXPECT_EQ(lines.FtpDownloadToMemory(Servers().Ftp("/lines.txt"), buffer, "anonymous", "visit@", "", "", "",
                                            Servers().ftp, 5, m.ascii, true),
                  kTransferOk)
            << m.ascii << " " << lines.errorText;
        EXPECT_EQ(Text(buffer), m.expected) << m.ascii;
        const std::string file = folder / "lines.txt";
        EXPECT_EQ(lines.FtpDownloadToFile(Servers().Ftp("/lines.txt"), file, "anonymous", "visit@", "", "", "",
                                          Servers().ftp, 5, m.ascii, true),
                  kTransferOk)
            << m.ascii << " " << lines.errorText;
        EXPECT_EQ(ReadWholeFile(file), m.expected) << m.ascii;
    }

    // Missing remote folders are made before the file is looked for.
    const std::string unique = "made" + std::to_string(::GetTickCount());
    const std::string target = folder / "kept.txt";
    WriteWholeFile(target, "old");
    RecordingEngine missing;
    EXPECT_EQ(missing.FtpDownloadToFile(Servers().Ftp("/" + unique + "/b/none.zip"), target, "anonymous", "visit@", "",
                                        "", "", Servers().ftp, 5, false, true),
              kTransferFtpFileOpen);
    EXPECT_EQ(missing.createdFtpDirectories, (std::vector<std::string>{"/" + unique, "/" + unique + "/b"}));
    ::RemoveDirectoryA(Servers().RootPath(unique + "/b").c_str());
    ::RemoveDirectoryA(Servers().RootPath(unique).c_str());
    EXPECT_EQ(ReadWholeFile(target), "old");  // a file this call did not make stays
    RecordingEngine fresh;
    EXPECT_EQ(fresh.FtpDownloadToFile(Servers().Ftp("/none.zip"), folder / "new.txt", "anonymous", "visit@", "", "", "",
                                      Servers().ftp, 5, false, true),
              kTransferFtpFileOpen);
    EXPECT_FALSE(FileExists(folder / "new.txt"));
    EXPECT_EQ(engine.GetFtpFileSize(Servers().Ftp("/none.zip"), size, "anonymous", "visit@", "", "", "", Servers().ftp,
                                    5, false, true),
              kTransferOk);
    EXPECT_EQ(size, -1);
}

TEST_F(InternetTransfers, SecureChecksNameUnlessTold) {
    std::vector<unsigned char> buffer;
    RecordingEngine trusted;
    EXPECT_EQ(trusted.DownloadToMemory(Servers().Https("/hello.txt"), buffer, "", "", "", "", "", Servers().https, 5, 0,
                                       true),
              kTransferOk) << trusted.errorText;
    EXPECT_EQ(Text(buffer), "hello");
    // The certificate names localhost, not this address.
    const std::string byAddress = "https://127.0.0.1/hello.txt";
    RecordingEngine strict;
    EXPECT_NE(strict.DownloadToMemory(byAddress, buffer, "", "", "", "", "", Servers().https, 5, 0, true), kTransferOk);
    RecordingEngine lenient;
    lenient.ignoreInvalidCertificate = 1;
    EXPECT_EQ(lenient.DownloadToMemory(byAddress, buffer, "", "", "", "", "", Servers().https, 5, 0, true), kTransferOk)
        << lenient.errorText;
}

}  // namespace
}  // namespace nb::test

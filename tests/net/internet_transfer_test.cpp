// The transfer engine against the loopback servers: result codes and texts
// of the error answers, progress, files, forms, proxies, FTP and HTTPS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress/progress_observer.h"
#include "net/internet_transfer.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "test_folder.h"
#include "test_servers.h"

namespace nb::test {
namespace {

// A copy of one progress report. `status` holds the message ID, which is empty for reports that
// carry byte counts.
struct Report {
    uint64_t total, done;
    int secondsLeft;
    std::string timeLeft, status;
};

// Records every progress report; may cancel at one byte report.
class RecordingProgress : public ProgressObserver {
public:
    // Only byte reports count down `cancelOnBytes`. When it reaches zero the observer turns
    // cancelled, and from then on every report returns false to stop the transfer. The default of
    // -1 counts away from zero and never cancels.
    bool OnProgress(const ProgressReport& r) override {
        reports.push_back({r.total, r.done, r.secondsLeft, r.timeLeftText, r.statusMessageId});
        if (r.statusMessageId.empty() && --cancelOnBytes == 0) cancelled = true;
        return !cancelled;
    }
    bool Cancelled() const override { return cancelled; }
    bool cancelled = false;
    // Keeps only the byte reports, in the order they arrived.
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

// Lists the entries in a folder other than "." and "..". If the search cannot start, for example
// because the folder is missing, the list is empty.
std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // unique_hfind closes the search handle when the function returns.
    unique_hfind find(::FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!find) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileA(find.get(), &found));
    return names;
}

// A request that never asks the user, reporting to `progress`.
TransferRequest Request(RecordingProgress& progress, const std::string& url, int port, int timeout = 5) {
    TransferRequest request;
    request.url = url;
    request.port = port;
    // The timeout is in seconds, so BrokenConnections uses 2 for its two-second waits.
    request.timeout = timeout;
    request.interactiveAuth = false;
    request.progress = &progress;
    return request;
}

// A request for `path` on the HTTP server.
TransferRequest HttpRequest(RecordingProgress& progress, const std::string& path) {
    // The port is passed apart from the URL. RoutesAndPorts shows that this argument decides which
    // port is used.
    return Request(progress, Servers().Http(path), Servers().http);
}

// A request for `path` on the FTP server.
TransferRequest FtpRequest(RecordingProgress& progress, const std::string& path, const std::string& user,
                           const std::string& password, bool asciiMode, bool passive) {
    TransferRequest request = Request(progress, Servers().Ftp(path), Servers().ftp);
    request.user = user;
    request.password = password;
    request.asciiMode = asciiMode;
    request.passive = passive;
    return request;
}

// Each test writes hello.txt, five bytes of "hello", to the server root first. Many size and body
// checks depend on it.
class InternetTransfers : public ::testing::Test {
protected:
    void SetUp() override {
        NB_REQUIRE_SERVERS();
        Servers().WriteRootFile("hello.txt", "hello");
    }
    // Every memory download goes to the HTTP server's port, whatever port its URL names. User,
    // password and proxy are empty unless given.
    TransferResult Memory(RecordingProgress& progress, const std::string& url, std::vector<unsigned char>& buffer,
                          const std::string& user = "", const std::string& password = "", int timeout = 5,
                          const std::string& proxy = "") {
        TransferRequest request = Request(progress, url, Servers().http, timeout);
        request.user = user;
        request.password = password;
        request.proxy = proxy;
        return InternetTransfer().DownloadToMemory(request, buffer);
    }
    static std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }
    TestFolder folder;
};

TEST_F(InternetTransfers, AnswersOfTheServer) {
    // The system keeps credentials that once passed for a host, so the refused
    // ones come first.
    struct Case { const char* path; const char* user; const char* password; int result; int status; const char* body; }
    // Status codes 400, 403, 404, 500 and 503 each have their own result code. Any other failing
    // status, such as 401 or 418, gives kTransferHttpStatus. A redirect is followed to its 200
    // answer.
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
        RecordingProgress progress;
        std::vector<unsigned char> buffer;
        const TransferResult result = Memory(progress, Servers().Http(c.path), buffer, c.user, c.password);
        EXPECT_EQ(result.code, c.result) << c.path;
        EXPECT_EQ(result.httpStatus, c.status) << c.path;
        EXPECT_EQ(Text(buffer), c.body) << c.path;
        // Every failing status gives the same error text, ending in the status number.
        if (c.status != 200) {
            EXPECT_EQ(result.errorText, "Incorrect HTTP status returned by server: " + std::to_string(c.status));
        }
    }
}

TEST_F(InternetTransfers, BrokenConnections) {
    RecordingProgress progress;
    std::vector<unsigned char> buffer;
    const TransferResult dropped = Memory(progress, Servers().Http("/drop"), buffer);
    EXPECT_EQ(dropped.code, kTransferRead);
    // rfind with position 0 checks only whether the text starts with this prefix.
    EXPECT_EQ(dropped.errorText.rfind("Error downloading file: ", 0), 0u) << dropped.errorText;

    // The server sends half the body and stops; the 2 s receive time-out ends it.
    RecordingProgress stalled;
    EXPECT_EQ(Memory(stalled, Servers().Http("/stall"), buffer, "", "", 2).code, kTransferRead);

    // Nothing listens on port 1.
    RecordingProgress refusedProgress;
    // Nothing listens on port 1, so the request fails when it is sent. The error text ends with
    // the system error number stored in errorCode.
    const TransferResult refused =
        InternetTransfer().DownloadToMemory(Request(refusedProgress, "http://127.0.0.1/x", 1, 2), buffer);
    EXPECT_EQ(refused.code, kTransferOpenRequest);
    EXPECT_EQ(refused.errorText, "Send request failed: " + std::to_string(refused.errorCode));
}

TEST_F(InternetTransfers, ProgressReports) {
    RecordingProgress progress;
    std::vector<unsigned char> buffer;
    ASSERT_EQ(Memory(progress, Servers().Http("/large/300000"), buffer).code, kTransferOk);
    EXPECT_EQ(buffer.size(), 300000u);
    EXPECT_TRUE(progress.Saw("MSG_INITIALIZING"));
    EXPECT_TRUE(progress.Saw("MSG_CONNECTING_TO_SERVER"));
    const auto bytes = progress.ByteReports();
    // At least three byte reports are expected: the start, one or more blocks, and the end.
    ASSERT_GE(bytes.size(), 3u);
    // The start report has no bytes done and shows a time left of "00:00".
    EXPECT_EQ(bytes.front().done, 0u);
    EXPECT_EQ(bytes.front().timeLeft, "00:00");
    // The last report has the whole body done and a total equal to the real length.
    EXPECT_EQ(bytes.back().done, 300000u);
    EXPECT_EQ(bytes.back().total, 300000u);

    // Without a length every update says total 0, no time left.
    RecordingProgress unknown;
    ASSERT_EQ(Memory(unknown, Servers().Http("/nolength/hello.txt"), buffer).code, kTransferOk);
    const auto updates = unknown.ByteReports();
    ASSERT_EQ(updates.size(), 3u);  // start, the one block, end
    // The middle report is the only block. With no known length it has total 0, -1 seconds left
    // and no time text.
    EXPECT_EQ(updates[1].total, 0u);
    EXPECT_EQ(updates[1].secondsLeft, -1);
    EXPECT_EQ(updates[1].timeLeft, "");
}

TEST_F(InternetTransfers, CancelDuringRead) {
    RecordingProgress progress;
    progress.cancelOnBytes = 2;  // the first block after the start report
    std::vector<unsigned char> buffer;
    const TransferResult result = Memory(progress, Servers().Http("/large/100000"), buffer);
    // A cancelled transfer has its own code and errorCode 0, meaning no system error.
    EXPECT_EQ(result.code, kTransferCancelled);
    EXPECT_EQ(result.errorCode, 0u);
}

TEST_F(InternetTransfers, DownloadToFileReplacesOnlyOnSuccess) {
    const std::string target = folder / "out.bin";
    WriteWholeFile(target, "old");
    RecordingProgress failing;
    // A 404 answer and a dropped connection both leave the existing "old" file untouched.
    EXPECT_EQ(InternetTransfer().DownloadToFile(HttpRequest(failing, "/missing.txt"), target).code,
              kTransferStatus404);
    EXPECT_EQ(ReadWholeFile(target), "old");
    RecordingProgress dropped;
    EXPECT_EQ(InternetTransfer().DownloadToFile(HttpRequest(dropped, "/drop"), target).code, kTransferRead);
    EXPECT_EQ(ReadWholeFile(target), "old");

    RecordingProgress complete;
    EXPECT_EQ(InternetTransfer().DownloadToFile(HttpRequest(complete, "/large/5000"), target).code, kTransferOk);
    EXPECT_EQ(ReadWholeFile(target).size(), 5000u);
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"out.bin"});  // no temporary file left

    RecordingProgress nowhereProgress;
    const TransferResult nowhere =
        InternetTransfer().DownloadToFile(HttpRequest(nowhereProgress, "/hello.txt"), folder / "no\\such\\f.txt");
    EXPECT_EQ(nowhere.code, kTransferDestinationOpen);
    EXPECT_NE(nowhere.errorText, "");
}

// Values alternate name and value, separated by ";;". GET sends them in the query and POST in the
// body. A space becomes %20, and a lone last name is sent with an empty value.
TEST_F(InternetTransfers, SubmitForm) {
    struct Case { const char* values; bool useGet; const char* answer; } cases[] = {
        {"a;;b c;;x;;1", true, "GET /echo?a=b%20c&x=1\n"},
        {"a;;b c;;x;;1", false, "POST /echo\na=b%20c&x=1"},
        {"a;;1;;b", true, "GET /echo?a=1&b=\n"},
    };
    for (const Case& c : cases) {
        RecordingProgress progress;
        // The echo server answers with the method and path, a newline, and then any body it
        // received.
        const TransferResult result = InternetTransfer().SubmitForm(HttpRequest(progress, "/echo"), c.values, c.useGet);
        EXPECT_EQ(result.code, kTransferOk);
        EXPECT_EQ(result.responseText, c.answer) << c.values;
    }
    RecordingProgress missing;
    // Form submission maps failing statuses the same way downloads do.
    EXPECT_EQ(InternetTransfer().SubmitForm(HttpRequest(missing, "/status/404"), "a;;1", false).code,
              kTransferStatus404);
}

TEST_F(InternetTransfers, RoutesAndPorts) {
    std::vector<unsigned char> buffer;
    // Without a proxy script a ";" in the URL is part of the query.
    RecordingProgress progress;
    ASSERT_EQ(Memory(progress, Servers().Http("/echo?f=a.exe;v=2"), buffer).code, kTransferOk);
    EXPECT_EQ(Text(buffer), "GET /echo?f=a.exe;v=2\n");
    // The port argument wins over a port in the URL.
    RecordingProgress ported;
    // The URL names port 1, where nothing listens, yet the download succeeds because the request's
    // port is the HTTP server's.
    const TransferRequest toOtherPort = Request(ported, "http://127.0.0.1:1/hello.txt", Servers().http);
    EXPECT_EQ(InternetTransfer().DownloadToMemory(toOtherPort, buffer).code, kTransferOk);
    // An explicit proxy carries the request.
    RecordingProgress proxied;
    // /via answers "proxy" when the request arrives through the proxy server and "direct" when it
    // does not, so the body shows which route was taken.
    ASSERT_EQ(Memory(proxied, Servers().Http("/via"), buffer, "", "", 5,
                     "http://127.0.0.1:" + std::to_string(Servers().proxy))
                  .code,
              kTransferOk);
    EXPECT_EQ(Text(buffer), "proxy");
    RecordingProgress direct;
    ASSERT_EQ(Memory(direct, Servers().Http("/via"), buffer).code, kTransferOk);
    EXPECT_EQ(Text(buffer), "direct");
}

// Counts the files in the system temporary folder whose names start with `prefix`.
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
    // The count is taken before the script downloads and compared afterwards, so other files
    // already in the folder do not matter.
    const int tempFiles = CountTempFiles("QBW");
    // The served script answers "PROXY <proxy>; DIRECT"; the engine always adds a direct try.
    EXPECT_EQ(InternetTransfer::ProxyScriptAnswer(Servers().Http("/proxy.pac"), Servers().Http("/via")),
              "PROXY 127.0.0.1:" + std::to_string(Servers().proxy) + "; DIRECT; DIRECT");
    // A proxy script that cannot be downloaded gives an empty answer.
    EXPECT_EQ(InternetTransfer::ProxyScriptAnswer(Servers().Http("/missing.pac"), Servers().Http("/via")), "");
    EXPECT_EQ(CountTempFiles("QBW"), tempFiles);  // the downloaded script is not left behind
}

TEST_F(InternetTransfers, SizesAndConnectionTests) {
    RecordingProgress progress;
    InternetTransfer engine;
    TransferResult size = engine.GetHttpFileSize(HttpRequest(progress, "/hello.txt"));
    EXPECT_EQ(size.code, kTransferOk);
    // Five bytes is the length of hello.txt.
    EXPECT_EQ(size.size, 5);
    size = engine.GetHttpFileSize(HttpRequest(progress, "/nolength/hello.txt"));
    EXPECT_EQ(size.code, kTransferOk);
    // When the server sends no length, the size is -1 and the call still succeeds.
    EXPECT_EQ(size.size, -1);
    EXPECT_EQ(engine.TestConnection(HttpRequest(progress, "/hello.txt")).code, kTransferOk);
    const TransferResult missing = engine.TestConnection(HttpRequest(progress, "/missing.txt"));
    // A failed connection test still reports the HTTP status it got.
    EXPECT_NE(missing.code, kTransferOk);
    EXPECT_EQ(missing.httpStatus, 404);
}

TEST_F(InternetTransfers, Ftp) {
    std::vector<unsigned char> buffer;
    RecordingProgress progress;
    InternetTransfer engine;
    const TransferResult hello =
        engine.FtpDownloadToMemory(FtpRequest(progress, "/hello.txt", "anonymous", "visit@", false, true), buffer);
    EXPECT_EQ(hello.code, kTransferOk);
    EXPECT_EQ(Text(buffer), "hello");
    // The result marks the transfer as FTP and names the remote file by the last segment of its
    // path.
    EXPECT_EQ(hello.isFtp, 1);
    EXPECT_EQ(hello.remoteFileName, "hello.txt");

    // A named user in active mode.
    TransferResult size = engine.GetFtpFileSize(FtpRequest(progress, "/hello.txt", "nbuser", "nbpass", false, false));
    EXPECT_EQ(size.code, kTransferOk);
    EXPECT_EQ(size.size, 5);

    // ASCII mode: the server sends CR LF for every stored LF, so more bytes
    // arrive than the listing counts; binary mode keeps the stored bytes.
    Servers().WriteRootFile("lines.txt", "one\ntwo\nthree\n");
    struct Mode { bool ascii; const char* expected; } modes[] = {
        {true, "one\r\ntwo\r\nthree\r\n"},
        {false, "one\ntwo\nthree\n"},
    };
    for (const Mode& m : modes) {
        RecordingProgress linesProgress;
        const TransferRequest request = FtpRequest(linesProgress, "/lines.txt", "anonymous", "visit@", m.ascii, true);
        const TransferResult lines = InternetTransfer().FtpDownloadToMemory(request, buffer);
        EXPECT_EQ(lines.code, kTransferOk) << m.ascii << " " << lines.errorText;
        EXPECT_EQ(Text(buffer), m.expected) << m.ascii;
        // The same request saved to a file must give exactly the same bytes as the memory
        // download.
        const std::string file = folder / "lines.txt";
        const TransferResult linesToFile = InternetTransfer().FtpDownloadToFile(request, file);
        EXPECT_EQ(linesToFile.code, kTransferOk) << m.ascii << " " << linesToFile.errorText;
        EXPECT_EQ(ReadWholeFile(file), m.expected) << m.ascii;
    }

    // Missing remote folders are made before the file is looked for.
    const std::string unique = "made" + std::to_string(::GetTickCount());
    const std::string target = folder / "kept.txt";
    WriteWholeFile(target, "old");
    RecordingProgress missingProgress;
    const TransferResult missing = InternetTransfer().FtpDownloadToFile(
        FtpRequest(missingProgress, "/" + unique + "/b/none.zip", "anonymous", "visit@", false, true), target);
    // The missing remote folders are made before the file is looked for. They are listed from the
    // outermost in, and the file itself still fails to open.
    EXPECT_EQ(missing.code, kTransferFtpFileOpen);
    EXPECT_EQ(missing.createdFtpDirectories, (std::vector<std::string>{"/" + unique, "/" + unique + "/b"}));
    ::RemoveDirectoryA(Servers().RootPath(unique + "/b").c_str());
    ::RemoveDirectoryA(Servers().RootPath(unique).c_str());
    EXPECT_EQ(ReadWholeFile(target), "old");  // a file this call did not make stays
    RecordingProgress fresh;
    const TransferRequest toNoFile = FtpRequest(fresh, "/none.zip", "anonymous", "visit@", false, true);
    // When the remote file cannot be opened, no local file is made.
    EXPECT_EQ(InternetTransfer().FtpDownloadToFile(toNoFile, folder / "new.txt").code, kTransferFtpFileOpen);
    EXPECT_FALSE(FileExists(folder / "new.txt"));
    // Unlike a download, a size query for a missing FTP file succeeds and gives -1.
    size = engine.GetFtpFileSize(FtpRequest(progress, "/none.zip", "anonymous", "visit@", false, true));
    EXPECT_EQ(size.code, kTransferOk);
    EXPECT_EQ(size.size, -1);
}

TEST_F(InternetTransfers, SecureChecksNameUnlessTold) {
    std::vector<unsigned char> buffer;
    RecordingProgress progress;
    TransferRequest request = Request(progress, Servers().Https("/hello.txt"), Servers().https);
    request.secure = true;
    // The request uses the host name of the HTTPS URL, which matches the server's certificate.
    const TransferResult trusted = InternetTransfer().DownloadToMemory(request, buffer);
    EXPECT_EQ(trusted.code, kTransferOk) << trusted.errorText;
    EXPECT_EQ(Text(buffer), "hello");
    // The certificate names localhost, not this address.
    request.url = "https://127.0.0.1/hello.txt";
    // The name check fails for a bare address, so the download does not succeed.
    EXPECT_NE(InternetTransfer().DownloadToMemory(request, buffer).code, kTransferOk);
    // With invalid certificates allowed, the same address downloads successfully.
    request.ignoreInvalidCertificate = true;
    const TransferResult lenient = InternetTransfer().DownloadToMemory(request, buffer);
    EXPECT_EQ(lenient.code, kTransferOk) << lenient.errorText;
}

}  // namespace
}  // namespace nb::test

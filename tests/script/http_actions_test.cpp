// HTTP and FTPWI actions against the loopback servers: error codes and
// records, callbacks, the status dialog functions, forms and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "action_fixture.h"
#include "test_servers.h"

namespace nb::test {
namespace {

class TransferActions : public ActionFixture {
protected:
    // Runs in SetUp because it needs the test servers; hello.txt holds five bytes, which the size
    // cases expect.
    void SetUp() override {
        NB_REQUIRE_SERVERS();
        Servers().WriteRootFile("hello.txt", "hello");
        const TestServers& s = Servers();
        prelude = "H = 'http://127.0.0.1:" + std::to_string(s.http) + "'\r\nHP = " + std::to_string(s.http) +
                  "\r\nF = 'ftp://127.0.0.1:" + std::to_string(s.ftp) + "'\r\nFP = " + std::to_string(s.ftp) +
                  "\r\nS = 'https://localhost:" + std::to_string(s.https) + "'\r\nSP = " +
                  std::to_string(s.https) + "\r\nOUT = " + LuaPath("out.txt") + "\r\nDEEP = " +
                  LuaPath("a\\b\\deep.txt") +
                  "\r\nfunction ReadAll(p) local f = io.open(p, 'rb') if not f then return nil end "
                  "local t = f:read('*a') f:close() return t end\r\n";
    }
};

// Cases share error state: each GetHTTPErrorInfo reads the failure from the case just before it.
// Port 1 with a two-second timeout gives the connection failure.
TEST_F(TransferActions, DownloadAndErrorRecords) {
    ExpectCases({
        {"HTTP.Download(H..'/hello.txt', OUT, 0, 5, HP)", "nil", 0},
        {"ReadAll(OUT)", "hello", 0},
        {"HTTP.Download(H..'/hello.txt', DEEP, 0, 5, HP)", "nil", 0},
        {"ReadAll(DEEP)", "hello", 0},
        {"HTTP.Download(H..'/missing.txt', OUT, 0, 5, HP)", "nil", 2515},
        {"HTTP.GetHTTPErrorInfo().Status", "404", 0},
        {"HTTP.Download(H..'/status/503', OUT, 0, 5, HP)", "nil", 2517},
        {"HTTP.Download(H..'/auth/hello.txt', OUT, 0, 5, HP, {UserName='nbuser', Password='nbpass'})", "nil", 0},
        {"HTTP.Download(H..'/x', OUT, 0, 2, 1)", "nil", 2502},
        {"HTTP.GetHTTPErrorInfo().Number", "12029", 0},
        {"HTTP.GetHTTPErrorInfo().Message ~= ''", "true", 0},
    });
    // The request goes through the loopback proxy, whose answer body is "proxy", so reading OUT
    // shows the proxy was used.
    Expect("HTTP.Download(H..'/via', OUT, 0, 5, HP, nil, {PServerAddress='127.0.0.1:" +
               std::to_string(Servers().proxy) + "'})",
           "nil", 0);
    Expect("ReadAll(OUT)", "proxy", 0);
}

// A callback returning false gives 1027; one that raises gives 1028, including the '__NOREPORT__'
// message. Only "boom" is checked in the log.
TEST_F(TransferActions, CallbackFunction) {
    ExpectCases({
        {"HTTP.Download(H..'/large/5000', OUT, 0, 5, HP, nil, nil, function() return false end)", "nil", 1027},
        {"HTTP.Download(H..'/large/5000', OUT, 0, 5, HP, nil, nil, function() error('__NOREPORT__') end)", "nil",
         1028},
        {"HTTP.Download(H..'/large/5000', OUT, 0, 5, HP, nil, nil, function() error('boom') end)", "nil", 1028},
    });
    EXPECT_TRUE(LogHas("boom"));
    // The callback records "done/total" only for calls whose status text is empty, then keeps the
    // transfer going.
    ASSERT_EQ(Run("seen = {}\r\n"
                  "HTTP.Download(H..'/large/3000', OUT, 0, 5, HP, nil, nil, function(done, total, rate, left, text, "
                  "status) if status == '' then seen[#seen + 1] = done .. '/' .. total end return true end)\r\n"
                  "r = table.concat(seen, ' ')\r\ne = Application.GetLastError()"),
              0);
    // The start, the first block (as much as one read returned) and the end.
    const std::string seen = Global("r");
    // For example "0/3000 1460/3000 3000/3000": three entries and so exactly two spaces; the
    // middle count depends on the read size.
    EXPECT_EQ(seen.rfind("0/3000 ", 0), 0u) << seen;
    // " 3000/3000" is ten characters, so this takes the last entry with its leading space.
    EXPECT_EQ(seen.substr(seen.size() - 10), " 3000/3000") << seen;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ' '), 2) << seen;
    EXPECT_EQ(Global("e"), "0");
}

TEST_F(TransferActions, StatusDialogFunctions) {
    // The stub keeps the first title, the highest meter position, and whether the final message
    // for 2048 bytes (2.0 KB) ever arrived.
    const std::string dialog =
        "title, top, final = nil, 0, false\r\n"
        "StatusDlg = {SetTitle = function(t) title = title or t end,\r\n"
        "  SetMeterPos = function(p) if p > top then top = p end end,\r\n"
        "  SetMessage = function(m) final = final or m == 'Estimated time left 00:00 (2.0 KB/2.0 KB)' end}\r\n";
    // Reports go to the dialog only while it is shown.
    ASSERT_EQ(Run(dialog + "HTTP.Download(H..'/large/2048', OUT, 0, 5, HP)\r\nr = tostring(title)"), 0);
    // With the dialog not shown, SetTitle is never called and title stays nil.
    EXPECT_EQ(Global("r"), "nil");
    session->statusDialogShown = true;
    ASSERT_EQ(Run(dialog + "HTTP.Download(H..'/large/2048', OUT, 0, 5, HP)\r\n"
                           "r = title .. ' ' .. top .. ' ' .. tostring(final)\r\ne = Application.GetLastError()"),
              0);
    // First title "Downloading", meter peak 100, and the final message seen.
    EXPECT_EQ(Global("r"), "Downloading 100 true");
    EXPECT_EQ(Global("e"), "0");
    // IsCancelled returning true ends the transfer with 1027, the same code as a callback
    // returning false, yet the script itself still finishes with 0.
    ASSERT_EQ(Run(dialog + "StatusDlg.IsCancelled = function() return true end\r\n"
                           "HTTP.Download(H..'/large/2048', OUT, 0, 5, HP)\r\ne = Application.GetLastError()"),
              0);
    EXPECT_EQ(Global("e"), "1027");
    // Put back so later runs in this fixture start with the dialog not shown.
    session->statusDialogShown = false;
}

// Method 1 sends the fields in the query and 0 in a POST body; /echo returns the request line and
// body. A blank becomes %20 and ';' becomes %3b. GetFileSize gives -1 both without a length header
// and for a missing file, but only the latter sets 2515.
TEST_F(TransferActions, SubmitSizesAndTests) {
    ExpectCases({
        {"HTTP.Submit(H..'/echo', {a = 'b c'}, 1, 5, HP)", "GET /echo?a=b%20c\n", 0},
        {"HTTP.Submit(H..'/echo', {a = 'x;;b;;c'}, 0, 5, HP)", "POST /echo\na=x%3b%3bb%3b%3bc", 0},
        {"HTTP.Submit(H..'/status/500', {a = 1}, 1, 5, HP)", "", 2516},
        {"HTTP.GetFileSize(H..'/hello.txt', 0, 5, HP)", "5", 0},
        {"HTTP.GetFileSize(H..'/nolength/hello.txt', 0, 5, HP)", "-1", 0},
        {"HTTP.GetFileSize(H..'/missing.txt', 0, 5, HP)", "-1", 2515},
        {"HTTP.TestConnection(H..'/hello.txt', 5, HP)", "true", 0},
        {"HTTP.TestConnection(H..'/missing.txt', 5, HP)", "false", 0},
        {"type(HTTP.GetConnectionState().Connected)", "boolean", 0},
    });
}

// A missing file gives 2509 and a wrong password 2501; a callback returning false gives 1027 as
// over HTTP.
TEST_F(TransferActions, Ftp) {
    ExpectCases({
        {"FTPWI.Download(F..'/hello.txt', DEEP, nil, nil, 0, 5, FP)", "nil", 0},
        {"ReadAll(DEEP)", "hello", 0},
        {"FTPWI.GetFileSize(F..'/hello.txt', 'nbuser', 'nbpass', 0, 5, FP, false)", "5", 0},
        {"FTPWI.Download(F..'/none.zip', OUT, nil, nil, 0, 5, FP)", "nil", 2509},
        {"FTPWI.GetErrorInfo().Number ~= 0", "true", 0},
        {"FTPWI.Download(F..'/hello.txt', OUT, 'nbuser', 'wrong', 0, 5, FP)", "nil", 2501},
        {"FTPWI.Download(F..'/hello.txt', OUT, nil, nil, 0, 5, FP, true, function() return false end)", "nil", 1027},
    });
}

// A user name in the URL still validates; an unreachable port and an address in place of the name
// each fail with their own code.
TEST_F(TransferActions, Secure) {
    ExpectCases({
        {"HTTP.DownloadSecure(S..'/hello.txt', OUT, 0, 5, SP)", "nil", 0},
        {"ReadAll(OUT)", "hello", 0},
        {"HTTP.SubmitSecure(S..'/echo', {a = 1}, 1, 5, SP)", "GET /echo?a=1\n", 0},
        {"HTTP.GetFileSizeSecure(S..'/hello.txt', 0, 5, SP)", "5", 0},
        {"HTTP.IsValidCertificate('https://localhost:' .. SP .. '/path')", "true", 0},
        {"HTTP.IsValidCertificate('https://user@localhost:' .. SP)", "true", 0},
        {"HTTP.IsValidCertificate('https://localhost:1/path')", "false", 12182},
        {"HTTP.IsValidCertificate('https://127.0.0.1:' .. SP .. '/path')", "false", 12188},
    });
}

// Only the failing run is checked, not which code or message it left.
TEST_F(TransferActions, ArgumentErrors) {
    EXPECT_NE(Run("HTTP.Download('x')"), 0);
    EXPECT_NE(Run("HTTP.Submit('x', 'y')"), 0);
    EXPECT_NE(Run("FTPWI.Download()"), 0);
}

}  // namespace
}  // namespace nb::test

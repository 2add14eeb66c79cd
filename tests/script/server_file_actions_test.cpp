/*
 * Exercises the Novabridge server-file actions through Lua. GetServerFile fetches an encoded
 * server file from folder or loopback HTTP servers, LoadServerFile reads one from a path with a
 * given key, and RunScript runs a script the loaded record holds. The downloader's progress
 * reports go to a script function or to the StatusDlg table. The ServerFileActions fixture encodes
 * records with kKey and the core's XML writer and publishes them as Update.nb1 in the folder that
 * Local's address resolves to. Cases run in order within a test, and each fetch leaves its result
 * in session->serverFile for the next case to see.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_xml.h"
#include "script/server_file_reports.h"
#include "session/server_file_fetch.h"
#include "sys/handle.h"
#include "test_servers.h"

namespace nb {
namespace {

using test::ActionCase;

// The same text is set as the session's server-file key and passed literally in the LoadServerFile
// cases; an empty or different key makes a good file fail with 3603.
const char kKey[] = "k3y-of-the-server";

// The range constructor copies every byte, embedded zeros included, so the encoded file can be
// written whole.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// 56 bytes of cipher text that decipher to nothing useful, with sizes that fit them.
std::string Garbage() { return std::string(56, 'x') + std::string("\x30\0\0\0\x64\0\0\0", 8); }

// A folder server in the scratch folder, whose files the tests write with
// the core's server file writer.
class ServerFileActions : public test::ActionFixture {
protected:
    // Registers two folder servers. Local reaches the server subfolder through a session variable.
    // Empty points at the scratch folder itself, where no Update.nb1 is ever written, which gives
    // the missing-file code.
    ServerFileActions() {
        CreateDirectoryA((folder / "server").c_str(), nullptr);
        // The base name joined to each server address; the address test shows "Update" becoming
        // Update.nb1.
        session->clientData.serverFileName = "Update";
        session->clientData.serverFileKey = kKey;
        CServerFileLocation local;
        local.type = kServerFolder;
        local.serverName = "Local";
        local.address = "%ServerFolder%\\\\";  // expanded, trailing backslashes dropped
        // Copying local keeps the folder type, so only the name and address differ.
        CServerFileLocation other = local;
        other.serverName = "Empty";
        other.address = folder.Path();
        session->clientData.updateServers = {local, other};
        // Local's address resolves through this variable to the same folder that PublishServerFile
        // writes into.
        session->sessionVariables.Set("%ServerFolder%", folder / "server");
    }

    // EXPECT_TRUE rather than ASSERT_TRUE, because an ASSERT cannot sit in a function returning a
    // value; on failure the test carries on with whatever bytes came back.
    static std::string EncodedXml(const std::string& xml) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(EncodeServerFileBytes(xml, kKey, bytes));
        return Bytes(bytes);
    }
    // Wraps hand-written data in the ServerFile and ServerFileData elements, for records the
    // writer would not produce, such as one with no Events.
    static std::string ServerFileText(const std::string& dataXml) {
        return EncodedXml("<ServerFile><ServerFileData>" + dataXml + "</ServerFileData></ServerFile>");
    }
    // Goes through the core's XML writer, so a successful read proves the record survives a write
    // and read round trip.
    static std::string ServerFileText(const ServerFileData& record) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(EncodeServerFileBytes(WriteServerFileXml(record), kKey, bytes));
        return Bytes(bytes);
    }
    // Overwrites the previous file; the next fetch from Local reads only the new content.
    void PublishServerFile(const std::string& content) { test::WriteWholeFile(folder / "server\\Update.nb1", content); }

    // 'Server Script' ends by setting the global ran to "hello from the server", using greeting
    // from its first text, so both texts run. 'Failing' raises an error, which gives RunScript its
    // 3602 case.
    static ServerFileData Release() {
        ServerFileData record;
        record.serverScripts = {CQBEvent{"local greeting = 'hello'", "Server Script",
                                         "ran = greeting .. ' from the server'"},
                                CQBEvent{"", "Failing", "error('broken')"}};
        record.currentExeVersion = "3.5.0.1";
        return record;
    }
};

// Script names match without regard to case here ('server script' finds "Server Script"), unlike
// server names, which FetchFailures shows are case-sensitive.
TEST_F(ServerFileActions, FolderServerFetchesAndRunsTheServerScript) {
    PublishServerFile(ServerFileText(Release()));
    ExpectCases({
        {"Novabridge.GetServerFile('Local', false)", "true", 0},
        {"Novabridge.RunScript('server script')", "nil", 0},
        {"ran", "hello from the server", 0},
    });
    // The fetch records which server answered as well as the record's own fields.
    const ServerFileData& record = session->serverFile;
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ(record.serverFileName, "Update");
    EXPECT_EQ(record.workingServer.serverName, "Local");
    EXPECT_EQ(record.currentExeVersion, "3.5.0.1");
}

// Each case publishes its content, fetches, and checks the action's code against
// serverFile.lastError. An unknown, wrongly cased or empty server name gives false with code 0
// rather than an error code.
TEST_F(ServerFileActions, FetchFailuresSetTheirCodesAndLog) {
    const std::string good = ServerFileText(Release());
    struct Case {
        const char* what;
        std::string published;  // empty: no file
        const char* server;
        const char* result;
        int code;
    };
    // The first three cases fail at the name lookup, so the good file is never read. 'missing
    // file' uses Empty and needs no publish. Eight bytes and sizes past the cipher text give 3606,
    // while unreadable content or XML gives 3603. The last case returns true without loading
    // anything.
    const Case cases[] = {
        {"unknown server", good, "Nowhere", "false", 0},
        {"names are case-sensitive", good, "local", "false", 0},
        {"empty name", good, "", "false", 0},
        {"missing file", "", "Empty", "false", 3604},
        {"eight bytes", std::string(8, '\0'), "Local", "false", 3606},
        {"garbage", Garbage(), "Local", "false", 3603},
        {"sizes beyond the cipher text", std::string(64, 'x'), "Local", "false", 3606},
        {"not well-formed", EncodedXml("<ServerFile><ServerFileData>"), "Local", "false", 3603},
        {"no ServerFile element", EncodedXml("<Other><ServerFileData/></Other>"), "Local", "false", 3603},
        {"no ServerFileData: read, not loaded", EncodedXml("<ServerFile/>"), "Local", "true", 0},
    };
    for (const Case& c : cases) {
        // An empty published string means "write nothing", not "write an empty file", so the
        // previous Update.nb1 stays.
        if (!c.published.empty()) PublishServerFile(c.published);
        // Called with the server name alone, so the second argument is optional.
        Expect(std::string("Novabridge.GetServerFile('") + c.server + "')", c.result, c.code);
        EXPECT_EQ(session->serverFile.lastError, c.code) << c.what;
    }
    // A failed read logs ERR_SERVER_FILE_DOWNLOAD with the server ID, followed by its code in
    // parentheses.
    EXPECT_TRUE(LogHas("ERR_SERVER_FILE_DOWNLOAD Server ID: Local : ")) << LogText();
    EXPECT_TRUE(LogHas("(3606)")) << LogText();
    EXPECT_TRUE(LogHas("Server ID: Empty : ")) << LogText();
    // No case in this test ever loaded a record, so RunScript gives 3600, the code seen before any
    // load.
    Expect("Novabridge.RunScript('Server Script')", "nil", 3600);
}

// HTTP servers on loopback that answer with errors, garbage, a short file, a
// dropped or a stalled connection: each fetch fails with its own code and log.
TEST_F(ServerFileActions, HttpServersThatFailGiveTheirCodes) {
    // Everything below needs the loopback test servers, so this check comes before any use of
    // them.
    NB_REQUIRE_SERVERS();
    const test::TestServers& servers = test::Servers();
    CreateDirectoryA(servers.RootPath("sf-good").c_str(), nullptr);
    CreateDirectoryA(servers.RootPath("sf-garbage").c_str(), nullptr);
    CreateDirectoryA(servers.RootPath("sf-short").c_str(), nullptr);
    // The same three contents as the folder cases, served over HTTP, so the read codes 3603 and
    // 3606 must match the folder ones.
    servers.WriteRootFile("sf-good/Update.nb1", ServerFileText(Release()));
    servers.WriteRootFile("sf-garbage/Update.nb1", Garbage());
    servers.WriteRootFile("sf-short/Update.nb1", std::string(8, '\0'));
    struct Case {
        const char* server;
        const char* path;
        const char* result;
        int code;
    };
    // The three /status paths give three distinct codes. Both /drop and /stall end in 3615, the
    // stall only after the two-second timeout. "/sf-garbage" has no trailing slash; the address
    // join supplies it.
    const Case cases[] = {
        {"Good", "/sf-good/", "true", 0},
        {"Missing", "/status/404", "false", 3624},
        {"Broken", "/status/500", "false", 3625},
        {"Busy", "/status/503", "false", 3626},
        {"Garbage", "/sf-garbage", "false", 3603},
        {"Short", "/sf-short", "false", 3606},
        {"Dropped", "/drop", "false", 3615},
        {"Stalled", "/stall", "false", 3615},
    };
    // Removes the folder servers so the list holds only the HTTP ones.
    session->clientData.updateServers.clear();
    for (const Case& c : cases) {
        CServerFileLocation http;
        http.type = kServerHttp;
        http.serverName = c.server;
        http.address = std::string("http://127.0.0.1") + c.path;
        http.port = servers.http;
        // Bounds how long the Stalled case can hang the test.
        http.timeout = 2;
        session->clientData.updateServers.push_back(http);
    }
    for (const Case& c : cases) Expect(std::string("Novabridge.GetServerFile('") + c.server + "', false)", c.result, c.code);
    EXPECT_TRUE(LogHas("ERR_SERVER_FILE_DOWNLOAD Server ID: Missing : ")) << LogText();
    EXPECT_TRUE(LogHas("(3624)")) << LogText();
    EXPECT_TRUE(LogHas("Server ID: Stalled : ")) << LogText();
    // Good is fetched first and the failures after it leave workingServer unchanged.
    EXPECT_EQ(session->serverFile.workingServer.serverName, "Good");
}

// _UseAutoProxy, as the script last set it, is what GetServerFile hands its
// downloader, read by the same getter as the HTTP and FTPWI actions, which
// makes it the project's default from then on. (Which route a transfer then
// takes cannot be seen under Wine: its WinINet reports no proxy script.)
TEST_F(ServerFileActions, GetServerFileReadsTheScriptsAutoProxySetting) {
    PublishServerFile(ServerFileText(Release()));
    struct Case {
        bool projectDefault;
        const char* script;
        bool afterwards;
    } cases[] = {
        {true, "_UseAutoProxy = false", false},
        {false, "_UseAutoProxy = true", true},
        {false, "_UseAutoProxy = 'yes'", false},  // only a boolean counts
        {true, "", true},
    };
    // Each case sets the project default, lets the script set or leave _UseAutoProxy, fetches, and
    // checks the session's setting. A boolean in the script replaces the default; any other value
    // keeps it.
    for (const Case& c : cases) {
        session->SetUseAutoProxy(c.projectDefault);
        // The empty script leaves the global at 'yes' from the previous case, and a string does
        // not count, so the default true stands.
        ASSERT_EQ(Run(c.script), 0);
        Expect("Novabridge.GetServerFile('Local', false)", "true", 0);
        EXPECT_EQ(session->useAutoProxy, c.afterwards) << c.script;
    }
}

// A read that fails before parsing keeps the record from the first fetch, so its scripts stay
// runnable.
TEST_F(ServerFileActions, ReadFailuresBeforeParsingKeepTheLoadedScripts) {
    PublishServerFile(ServerFileText(Release()));
    Expect("Novabridge.GetServerFile('Local')", "true", 0);
    PublishServerFile(Garbage());
    Expect("Novabridge.GetServerFile('Local')", "false", 3603);
    // RunScript returns nil, so the or yields ran, which holds the server text again.
    Expect("Novabridge.RunScript('Server Script') or ran", "hello from the server", 0);
    // A file without Events replaces them: no server scripts remain.
    PublishServerFile(ServerFileText("<EXEFile/>"));
    Expect("Novabridge.GetServerFile('Local')", "true", 0);
    // 3601 rather than 3600: a record is loaded, but it names no such script.
    Expect("Novabridge.RunScript('Server Script')", "nil", 3601);
}

// LoadServerFile takes a path and a key instead of a server name, and each way of failing keeps
// its own code. Nothing counts as loaded until the good file is read with the right key.
TEST_F(ServerFileActions, LoadServerFileReportsWhyItFailed) {
    test::WriteWholeFile(folder / "good.nb1", ServerFileText(Release()));
    test::WriteWholeFile(folder / "short.nb1", std::string(8, '\x01'));
    test::WriteWholeFile(folder / "garbage.nb1", Garbage());
    test::WriteWholeFile(folder / "locked.nb1", ServerFileText(Release()));
    // Opening with share mode 0 means the action's own open of locked.nb1 fails while this handle
    // lives, which gives 3607.
    unique_hfile locked(::CreateFileA((folder / "locked.nb1").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(locked);
    // Puts the scratch folder in a Lua global that each case builds its path from by
    // concatenation.
    prelude = "folder = " + LuaPath("") + "\r\n";
    ExpectCases({
        {"Novabridge.LoadServerFile(folder .. 'missing.nb1', 'k3y-of-the-server')", "false", 3604},
        {"Novabridge.LoadServerFile(folder .. 'short.nb1', 'k3y-of-the-server')", "false", 3606},
        {"Novabridge.LoadServerFile(folder .. 'garbage.nb1', 'k3y-of-the-server')", "false", 3603},
        {"Novabridge.LoadServerFile(folder .. 'locked.nb1', 'k3y-of-the-server')", "false", 3607},
        {"Novabridge.LoadServerFile(folder .. 'good.nb1', '')", "false", 3603},
        {"Novabridge.LoadServerFile(folder .. 'good.nb1', 'wrong key')", "false", 3603},
        {"Novabridge.RunScript('Server Script')", "nil", 3600},
        {"Novabridge.LoadServerFile(folder .. 'good.nb1', 'k3y-of-the-server')", "true", 0},
        {"Novabridge.RunScript('SERVER SCRIPT')", "nil", 0},
        {"ran", "hello from the server", 0},
    });
}

// 3600 before any record is loaded, 3601 for an unknown name, 3602 when the script raises an
// error, and nil with code 0 on success.
TEST_F(ServerFileActions, RunScriptCodes) {
    ExpectCases({{"Novabridge.RunScript('Server Script')", "nil", 3600}});
    PublishServerFile(ServerFileText(Release()));
    ExpectCases({
        {"Novabridge.GetServerFile('Local')", "true", 0},
        {"Novabridge.RunScript('No such script')", "nil", 3601},
        {"Novabridge.RunScript('Failing')", "nil", 3602},
        {"Novabridge.RunScript('Server Script')", "nil", 0},
    });
}

// The names come back in list order; with no servers the action returns nil, not an empty table.
TEST_F(ServerFileActions, UpdateServerListIsNilWithoutServers) {
    Expect("table.concat(Novabridge.GetUpdateServerList(), '|')", "Local|Empty", 0);
    session->clientData.updateServers.clear();
    Expect("Novabridge.GetUpdateServerList()", "nil", 0);
}

// These misuses stop the script itself rather than setting a code; a string is refused where
// GetServerFile takes its boolean flag.
TEST_F(ServerFileActions, WrongArgumentsRaiseScriptErrors) {
    for (const char* call : {"Novabridge.GetServerFile()", "Novabridge.GetServerFile('Local', 'yes')",
                             "Novabridge.LoadServerFile('x.nb1')", "Novabridge.RunScript()"}) {
        EXPECT_NE(Run(call), 0) << call;
    }
}

TEST(ServerFileAddress, JoinsAddressAndName) {
    struct Case {
        std::int32_t type;
        const char* address;
        const char* url;
    };
    const Case cases[] = {
        {kServerHttp, "http://127.0.0.1/updates///", "http://127.0.0.1/updates/Update.nb1"},
        {kServerHttps, "https://127.0.0.1", "https://127.0.0.1/Update.nb1"},
        {kServerFtp, "127.0.0.1/pub/", "ftp://127.0.0.1/pub/Update.nb1"},
        {kServerFtp, "FTP://127.0.0.1/pub", "FTP://127.0.0.1/pub/Update.nb1"},
        {kServerFolder, "C:\\Updates\\\\", "C:\\Updates\\Update.nb1"},
        {kServerFolder, "\\\\host\\share", "\\\\host\\share\\Update.nb1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerFileAddress(c.type, c.address, "Update"), c.url) << c.address;
}

// The progress protocol, driven through the downloader's own report method
// as a transfer drives it.
class ServerFileProgress : public test::ActionFixture {
protected:
    // Fills a report with a fixed rate, time left and text, and calls the progress sink the
    // downloader installed, as a transfer would. The result is 1 when the sink lets the transfer
    // go on and 0 when it cancels.
    int Report(ServerFileReports& downloader, std::uint64_t total, std::uint64_t done,
               const std::string& status = "") {
        ProgressReport report;
        report.total = total;
        report.done = done;
        report.rate = 2.5;
        report.secondsLeft = 7;
        report.timeLeftText = "00:07";
        report.statusMessageId = status;
        return downloader.transfers.progress->OnProgress(report) ? 1 : 0;
    }
    // A downloader whose progress argument is the global `name`.
    std::unique_ptr<ServerFileReports> WithProgress(const char* name) {
        // Pushes the global so its stack index can be handed to the downloader; the slot is popped
        // as soon as the downloader is built.
        lua_getglobal(L(), name);
        auto downloader = std::make_unique<ServerFileReports>(L(), lua_gettop(L()));
        lua_pop(L(), 1);
        return downloader;
    }
};

// The progress function gets done, total, rate, seconds left, time text, status and an update
// table or nil. Returning false cancels with presenter code 1027; a function that raises cancels
// with 1028, and a value that is not a function cancels with 1029.
TEST_F(ServerFileProgress, ProgressFunctionGetsSevenArgumentsAndMayCancel) {
    ASSERT_EQ(Run("calls = {}\r\n"
                  "answer = true\r\n"
                  "function progress(done, total, rate, left, leftText, status, update)\r\n"
                  "  local u = update and (update.UpdateType .. ',' .. update.UpdateFile .. ',' .. update.UpdateVersion) or 'nil'\r\n"
                  "  table.insert(calls, table.concat({done, total, rate, left, leftText, status, u}, ';'))\r\n"
                  "  return answer\r\n"
                  "end\r\n"
                  "function failing() error('progress broke') end\r\n"
                  "function silent() error('__NOREPORT__', 0) end\r\n"
                  "notAFunction = 12\r\n"),
              0);
    auto downloader = WithProgress("progress");
    // 6442450944 is 6 GiB and 3221225472 is 3 GiB; both reach the script unchanged, as the first
    // recorded call shows.
    EXPECT_EQ(Report(*downloader, 6442450944ull, 3221225472ull), 1);
    UpdateEngineInfo update{0, "http://127.0.0.1/Update.nb3", "3.6.0.0"};
    // Once updateInfo is set, the seventh argument is a table of UpdateType, UpdateFile and
    // UpdateVersion instead of nil.
    downloader->transfers.updateInfo = &update;
    EXPECT_EQ(Report(*downloader, 0, 10, "MSG_CONNECTING"), 1);
    EXPECT_EQ(downloader->presenter.code, 0);
    EXPECT_EQ(Run("answer = false"), 0);
    EXPECT_EQ(Report(*downloader, 100, 50), 0);
    EXPECT_EQ(downloader->presenter.code, 1027);
    EXPECT_EQ(Run("r = calls[1] .. '|' .. calls[2]"), 0);
    // done comes before total, the reverse of Report's order; the empty field is the status left
    // blank in the first call.
    EXPECT_EQ(Global("r"), "3221225472;6442450944;2.5;7;00:07;;nil|10;0;2.5;7;00:07;MSG_CONNECTING;"
                           "0,http://127.0.0.1/Update.nb3,3.6.0.0");

    struct Case {
        const char* function;
        int code;
        bool reported;
    };
    // 'silent' raises the __NOREPORT__ marker at level 0. It cancels like 'failing' but is kept
    // out of the log, as the two log checks below confirm.
    const Case cases[] = {{"failing", 1028, true}, {"silent", 1028, false}, {"notAFunction", 1029, false}};
    for (const Case& c : cases) {
        auto other = WithProgress(c.function);
        EXPECT_EQ(Report(*other, 100, 1), 0) << c.function;
        EXPECT_EQ(other->presenter.code, c.code) << c.function;
    }
    EXPECT_TRUE(LogHas("progress broke")) << LogText();
    EXPECT_FALSE(LogHas("__NOREPORT__")) << LogText();
}

// With index 0 there is no progress function, and reports go to the StatusDlg table instead. That
// happens only while the session says the dialog is shown, and only members that exist are called.
TEST_F(ServerFileProgress, StatusDialogGetsEachCallThatExists) {
    ASSERT_EQ(Run("calls = {}\r\n"
                  "cancel = false\r\n"
                  "StatusDlg = {}\r\n"
                  "for _, name in ipairs({'SetTitle', 'SetStatusText', 'SetMessage', 'SetMeterPos'}) do\r\n"
                  "  local n = name\r\n"
                  "  StatusDlg[n] = function(v) table.insert(calls, n .. '=' .. tostring(v)) end\r\n"
                  "end\r\n"
                  "StatusDlg.IsCancelled = function() table.insert(calls, 'IsCancelled') return cancel end\r\n"),
              0);
    // Nothing is reported while the dialog is not shown.
    ServerFileReports hidden(L(), 0);
    // statusDialogShown is still false, so the transfer goes on and nothing is called.
    EXPECT_EQ(Report(hidden, 2048, 1536), 1);
    EXPECT_EQ(Run("r = table.getn(calls)"), 0);
    EXPECT_EQ(Global("r"), "0");
    session->statusDialogShown = true;
    ServerFileReports downloader(L(), 0);
    // Supplies the server and file names that appear in the status text.
    downloader.transfers.progress->OnSource("Local", "Update.nb1");
    EXPECT_EQ(Report(downloader, 2048, 1536), 1);
    EXPECT_EQ(Run("r = table.concat(calls, '|')"), 0);
    // 1536 of 2048 bytes traces to meter 75 and to 1.5/2.0 kilobytes, and the rate 2.5 prints as
    // 2.50. IsCancelled is called last, and its false lets the transfer go on.
    EXPECT_EQ(Global("r"),
              "SetTitle=MSG_DOWNLOADING|SetStatusText=MSG_SAVING Update.nb1 MSG_FROM Local (2.50 MSG_KB_PER_SEC)|"
              "SetMessage=MSG_ESTIMATED_TIME_LEFT 00:07 (1.5 MSG_SIZE_KILOBYTES/2.0 MSG_SIZE_KILOBYTES)|"
              "SetMeterPos=75|IsCancelled");

    // Status reports show their text; a true IsCancelled cancels; missing or
    // failing functions are passed over.
    ASSERT_EQ(Run("calls = {}\r\ncancel = true\r\nStatusDlg.SetTitle = nil\r\n"
                  "StatusDlg.SetMeterPos = function() error('ignored') end"),
              0);
    // With a status id, the message line shows that id instead of the time and size text. The
    // missing SetTitle is skipped and the raising SetMeterPos does not stop the calls after it.
    // IsCancelled now returns true, which cancels with 1027.
    EXPECT_EQ(Report(downloader, 0, 0, "MSG_CONNECTING"), 0);
    EXPECT_EQ(downloader.presenter.code, 1027);
    EXPECT_EQ(Run("r = table.concat(calls, '|')"), 0);
    EXPECT_EQ(Global("r"),
              "SetStatusText=MSG_SAVING Update.nb1 MSG_FROM Local (2.50 MSG_KB_PER_SEC)|"
              "SetMessage=MSG_CONNECTING|IsCancelled");

    ASSERT_EQ(Run("StatusDlg = nil"), 0);
    // With StatusDlg gone entirely, the report simply lets the transfer continue.
    ServerFileReports plain(L(), 0);
    EXPECT_EQ(Report(plain, 10, 5), 1);
    session->statusDialogShown = false;
}

// An exit request cancels before the progress function runs and leaves the presenter code at 0.
TEST_F(ServerFileProgress, AnExitRequestCancelsWithoutReporting) {
    ASSERT_EQ(Run("called = 'no'\r\nfunction progress() called = 'yes' return true end"), 0);
    auto downloader = WithProgress("progress");
    session->exitRequested = true;
    EXPECT_EQ(Report(*downloader, 10, 5), 0);
    session->exitRequested = false;
    EXPECT_EQ(Global("called"), "no");
    EXPECT_EQ(downloader->presenter.code, 0);
}

// One unit serves both numbers and is picked by the total: 1024 of 1024 stays in bytes, while 1024
// of 1025 switches to kilobytes. Percentages truncate, so 1024 of 1025 gives 99, and 0 of 0 gives
// 0. The last case needs 64-bit arithmetic throughout.
TEST(ServerFileProgressText, SizesAndPercentagesIn64Bits) {
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        const char* size;
        int percent;
    };
    const Case cases[] = {
        {0, 0, "0 MSG_SIZE_BYTES/0 MSG_SIZE_BYTES", 0},
        {512, 1024, "512 MSG_SIZE_BYTES/1024 MSG_SIZE_BYTES", 50},
        {1024, 1025, "1.0 MSG_SIZE_KILOBYTES/1.0 MSG_SIZE_KILOBYTES", 99},
        {1048576, 2097152, "1.0 MSG_SIZE_MEGABYTES/2.0 MSG_SIZE_MEGABYTES", 50},
        {4294967296ull, 5368709120ull, "4096.0 MSG_SIZE_MEGABYTES/5120.0 MSG_SIZE_MEGABYTES", 80},
        {90000000000000000ull, 100000000000000000ull, "85830688476.6 MSG_SIZE_MEGABYTES/95367431640.6 MSG_SIZE_MEGABYTES", 90},
    };
    Session session(std::make_unique<LuaScriptHost>());
    for (const Case& c : cases) {
        // In this session, localised text returns the message ids themselves, which is why they
        // appear in the expected strings.
        const SizeUnitWords words{session.LocalizedText("MSG_SIZE_BYTES"), session.LocalizedText("MSG_SIZE_KILOBYTES"),
                                  session.LocalizedText("MSG_SIZE_MEGABYTES")};
        EXPECT_EQ(SizeProgressText(c.done, c.total, words), c.size) << c.done;
        EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done;
    }
}

}  // namespace
}  // namespace nb

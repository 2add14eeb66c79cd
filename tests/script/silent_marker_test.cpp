// error("__NOREPORT__") ends what raised it without a word, however the
// interpreter decorated the message on its way (a position in front, one more
// for every pcall and error() it passed). Any other error is reported: the
// report shows its box (suppressed here) and writes its log line in one go,
// so the log tells what a user would have seen.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "test_servers.h"

namespace nb::test {
namespace {

struct Raiser {
    const char* name;
    const char* function;  // a Lua function expression
    bool reported;
    const char* shown;     // what a report says
};

const char kMarker[] = "__NOREPORT__";

// The report's log line: "Script: Client Script, Line 8: boom".
bool Reports(const std::string& logged, const Raiser& raiser) {
    return logged.find(std::string("Script: Client Script, Line ")) != std::string::npos &&
           logged.find(raiser.shown) != std::string::npos;
}

const Raiser kRaisers[] = {
    {"plain", "function() error('__NOREPORT__', 0) end", false, ""},
    {"with its position", "function() error('__NOREPORT__') end", false, ""},
    {"from the caller's line", "function() local function stop() error('__NOREPORT__', 2) end stop() end", false,
     ""},
    {"raised again", "function() local ok, e = pcall(function() error('__NOREPORT__') end) error(e) end", false, ""},
    {"a real error", "function() error('boom') end", true, ": boom"},
    {"a real error naming it", "function() error('__NOREPORT__ was not meant') end", true,
     ": __NOREPORT__ was not meant"},
};

// A callback or a progress function in the place of CB, the last error the
// action then gives, and whether it needs the status dialog shown.
struct Caller {
    const char* name;
    const char* script;
    int code;
    bool statusDialogShown;
};

const Caller kCallers[] = {
    {"HTTP.Download", "HTTP.Download(H..'/large/5000', OUT, 0, 5, HP, nil, nil, CB)", 1028, false},
    {"HTTP.GetFileSize", "HTTP.GetFileSize(H..'/hello.txt', 0, 5, HP, nil, nil, CB)", 1028, false},
    {"FTPWI.Download", "FTPWI.Download(F..'/hello.txt', OUT, nil, nil, 0, 5, FP, true, CB)", 1028, false},
    {"Novabridge.GetServerFile", "Novabridge.GetServerFile('Web', false, CB)", 1028, false},
    {"File.Copy", "File.Copy(SRC, DST, true, true, false, true, CB)", 1028, false},
    // The status dialog's functions are called by name; what they raise is
    // passed over and the download goes on.
    {"StatusDlg.SetTitle",
     "local kept = StatusDlg.SetTitle\r\nStatusDlg.SetTitle = CB\r\n"
     "HTTP.Download(H..'/hello.txt', OUT, 0, 5, HP)\r\nStatusDlg.SetTitle = kept",
     0, true},
};

class SilentMarker : public ActionFixture {
protected:
    void SetUp() override {
        NB_REQUIRE_SERVERS();
        const TestServers& s = Servers();
        s.WriteRootFile("hello.txt", "hello");
        WriteWholeFile(folder / "source.txt", std::string(100, 's'));
        ::CreateDirectoryA((folder / "copies").c_str(), nullptr);
        prelude = "H = 'http://127.0.0.1:" + std::to_string(s.http) + "'\r\nHP = " + std::to_string(s.http) +
                  "\r\nF = 'ftp://127.0.0.1:" + std::to_string(s.ftp) + "'\r\nFP = " + std::to_string(s.ftp) +
                  "\r\nOUT = " + LuaPath("out.txt") + "\r\nSRC = " + LuaPath("source.txt") +
                  "\r\nDST = " + LuaPath("copies\\") + "\r\n";
        CServerFileLocation web;
        web.type = kServerHttp;
        web.serverName = "Web";
        web.address = s.Http("");
        web.port = s.http;
        web.timeout = 5;
        session->clientData.serverFileName = "Update";
        session->clientData.serverFileKey = "key";
        session->clientData.updateServers = {web};
    }

    // Runs the text; what the update log gained meanwhile.
    std::string RunLogged(const std::string& text, int* result) {
        const size_t before = LogText().size();
        *result = Run(text);
        return LogText().substr(before);
    }
};

TEST_F(SilentMarker, CallbacksThatRaiseItStopWithoutAReport) {
    for (const Caller& caller : kCallers) {
        for (const Raiser& raiser : kRaisers) {
            const std::string label = std::string(caller.name) + ", " + raiser.name;
            std::string script = caller.script;
            script.replace(script.find("CB"), 2, raiser.function);
            session->statusDialogShown = caller.statusDialogShown;
            int result = -1;
            const std::string logged = RunLogged(script + "\r\ne = Application.GetLastError()", &result);
            session->statusDialogShown = false;
            EXPECT_EQ(result, 0) << label;
            EXPECT_EQ(Global("e"), std::to_string(caller.code)) << label;
            if (raiser.reported)
                EXPECT_TRUE(Reports(logged, raiser)) << label << ": not reported\n" << logged;
            else
                EXPECT_EQ(logged.find(kMarker), std::string::npos) << label << ": reported\n" << logged;
        }
    }
}

// Raised by the script itself, or by a function an action calls, the marker
// ends the whole script as quietly as Application.ExitScript does.
TEST_F(SilentMarker, ScriptsThatRaiseItEndQuietly) {
    for (const Raiser& raiser : kRaisers) {
        for (const bool direct : {true, false}) {
            const std::string script = direct ? std::string("(") + raiser.function + ")()"
                                              : std::string("Table.Sort({2, 1}, ") + raiser.function + ")";
            ASSERT_EQ(Run("after = nil"), 0);
            int result = -1;
            const std::string logged = RunLogged(script + "\r\nafter = 'ran on'", &result);
            if (raiser.reported && direct) {
                EXPECT_NE(result, 0) << script;
                EXPECT_TRUE(Reports(logged, raiser)) << script << ": not reported\n" << logged;
            } else if (raiser.reported) {
                EXPECT_EQ(Global("after"), "ran on") << script;  // a failing comparison only sets the last error
            } else {
                EXPECT_EQ(result, 0) << script;
                EXPECT_EQ(Global("after"), "") << script;
                EXPECT_EQ(logged.find(kMarker), std::string::npos) << script << ": reported\n" << logged;
            }
        }
    }
}

}  // namespace
}  // namespace nb::test

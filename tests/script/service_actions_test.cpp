// The Service actions against the Wine prefix's own service control manager,
// with a real service program of the tests. Every service a test creates is
// stopped and deleted when the test ends, whatever happened in it.
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "sys/service_manager.h"

namespace nb::test {
namespace {

// Makes NB_TEST_SERVICE_EXE a Windows path before it is handed to the service manager.
std::string WindowsPath(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

class ServiceActions : public ActionFixture {
protected:
    // The process id in the names keeps concurrent runs apart. Any leftover service with these
    // names is removed first, so a Query of name starts at 0.
    ServiceActions() {
        const std::string id = std::to_string(::GetCurrentProcessId());
        name = "NbTestSvc" + id;
        display = "Novabridge Test Service " + id;
        RemoveTestServices();
        // exe is escaped because it sits inside a Lua double-quoted string; every case can use
        // exe, name, display, argsFile and WaitFor.
        prelude = "exe = \"" + Escaped(WindowsPath(NB_TEST_SERVICE_EXE)) + "\"\r\nname = \"" + name +
                  "\"\r\ndisplay = \"" + display + "\"\r\nargsFile = " + LuaPath("args.txt") + "\r\n" +
                  // Waits until the service reports the state, reading it a tenth of a second apart.
                  "function WaitFor(state, n) for i = 1, 100 do "
                  "if Service.Query(display, n or name) == state then return state end Application.Sleep(100) "
                  "end return Service.Query(display, n or name) end\r\n";
    }
    ~ServiceActions() override { RemoveTestServices(); }

    // Doubles each backslash so the Lua literal reads back as the original path.
    static std::string Escaped(const std::string& text) {
        std::string escaped;
        for (char c : text) {
            if (c == '\\') escaped += '\\';
            escaped += c;
        }
        return escaped;
    }

    void RemoveTestServices() {
        // Covers the NbTest_ form as well, which the separator test creates from name.
        for (const std::string& n : {name, std::string("NbTest_") + name}) {
            ServiceManager services;
            services.StopService("", n);
            // Polls for up to ten seconds, 100 tries 100 ms apart, for Stopped or NotFound before
            // deleting.
            for (int i = 0; i < 100; ++i) {
                ServiceState state = ServiceState::NotFound;
                services.QueryService("", n, state);
                if (state == ServiceState::Stopped || state == ServiceState::NotFound) break;
                ::Sleep(100);
            }
            services.DeleteService("", n);
        }
    }

    std::string name;
    std::string display;
};

// Query returns 0 when there is no service, and otherwise the Windows state: 1 stopped, 4 running,
// 7 paused. Lookup falls back from the display name, in any case, to the key name. Continue on a
// stopped service gives 3404. Start or Pause in the state already reached succeeds. Stop with a
// wait leaves the service stopped at once, and a second Delete succeeds.
TEST_F(ServiceActions, LifeCycleOfARealService) {
    ExpectCases({
        {"Service.Query(display, name)", "0", 0},
        {"Service.Create(exe, display, name)", "nil", 0},
        {"Service.Query(display, name)", "1", 0},
        {"Service.Query(string.upper(display))", "1", 0},
        {"Service.Query(\"no such display name\", string.lower(name))", "1", 0},
        // A matching service is left as it is.
        {"Service.Create(exe, display, name, 2)", "nil", 0},
        {"Service.Continue(display, name)", "nil", 3404},
        {"Service.Start(display, name, {argsFile, \"alpha\", \"beta gamma\"})", "nil", 0},
        {"WaitFor(4)", "4", 0},
        {"Service.Start(display, name)", "nil", 0},
        {"Service.Pause(display, name)", "nil", 0},
        {"WaitFor(7)", "7", 0},
        {"Service.Pause(display, name)", "nil", 0},
        {"Service.Continue(display, name)", "nil", 0},
        {"WaitFor(4)", "4", 0},
        {"Service.Stop(display, name, 10)", "nil", 0},
        {"Service.Query(display, name)", "1", 0},
        {"Service.Stop(display, name)", "nil", 0},
        {"Service.Delete(display, name)", "nil", 0},
        {"Service.Query(display, name)", "0", 0},
        {"Service.Delete(display, name)", "nil", 0},
    });
    // The arguments after argsFile reach the service joined by '|'.
    EXPECT_EQ(ReadWholeFile(folder / "args.txt"), "alpha|beta gamma");
}

// Every action on an unknown service fails with 3403, except Query, which returns 0, and Delete,
// which succeeds.
TEST_F(ServiceActions, UnknownServices) {
    ExpectCases({
        {"Service.Query(\"Novabridge no such service\")", "0", 0},
        {"Service.Start(\"Novabridge no such service\", \"NbNoSuchSvc\")", "nil", 3403},
        {"Service.Stop(\"Novabridge no such service\", \"NbNoSuchSvc\", 2)", "nil", 3403},
        {"Service.Pause(\"Novabridge no such service\")", "nil", 3403},
        {"Service.Continue(\"Novabridge no such service\")", "nil", 3403},
        {"Service.Delete(\"Novabridge no such service\")", "nil", 0},
    });
}

// A slash or a backslash in the key name becomes an underscore, so the second Create names the
// same service and leaves it as it is.
TEST_F(ServiceActions, PathSeparatorsInTheNameBecomeUnderscores) {
    ExpectCases({
        {"Service.Create(exe, display, \"NbTest/\" .. name)", "nil", 0},
        {"Service.Query(\"\", \"NbTest_\" .. name)", "1", 0},
        {"Service.Query(\"\", \"NbTest\" .. name)", "0", 0},
        {"Service.Create(exe, display, \"NbTest\\\\\" .. name)", "nil", 0},
        {"Service.Delete(\"\", \"NbTest_\" .. name)", "nil", 0},
        {"Service.Query(display)", "0", 0},
    });
}

// A 2047-character dependency is refused with 3415 and creates nothing; a short one succeeds.
TEST_F(ServiceActions, DependencyListsThatDoNotFitAreRefused) {
    ExpectCases({
        {"Service.Create(exe, display, name, 0, false, 3, 1, \"\", 0, {string.rep(\"d\", 2047)})", "nil", 3415},
        {"Service.Query(display, name)", "0", 0},
        {"Service.Create(exe, display, name, 0, false, 3, 1, \"\", 0, {\"RpcSs\"})", "nil", 0},
        {"Service.Query(display, name)", "1", 0},
    });
}

// Argument errors stop the script, so Run returns 1, and the message is logged followed by (-1).
TEST_F(ServiceActions, ArgumentErrors) {
    EXPECT_EQ(Run("Service.Create(\"x.exe\")"), 1);
    EXPECT_TRUE(LogHas("2 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("Service.Start(\"x\", \"y\", 5)"), 1);
    EXPECT_TRUE(LogHas("Argument 3 must be of type table. (-1)")) << LogText();
}

}  // namespace
}  // namespace nb::test

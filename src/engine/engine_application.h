#pragma once
// The application object: start-up from the command line to the posted
// start-session message, and the exit hook that yields the process return code.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/session.h"
#include "sys/com_apartment.h"
#include "sys/handle.h"

namespace nb {

class EngineWindow;

enum StartupExitCode {
    kExitInvalidAppName = 103,
    kExitTempFolderFailed = 105,
    kExitNoDataFile = 107,
    kExitDataFileUnreadable = 109,
    kExitResourcesFailed = 111,
};

class EngineApplication {
public:
    EngineApplication();
    ~EngineApplication();

    // True when the main window exists and the session message is posted.
    bool Start();
    // Runs the message loop until the main window is gone.
    void RunMessageLoop();
    // The process return code.
    int Finish();

private:
    bool Fail(int exitCode, const std::string& message);
    void HardenLibrarySearch();
    bool HandOver(const std::string& targetName);
    void DeleteHandOverCopy(const std::string& name);

    Session session_;
    std::vector<std::string> args_;
    bool noFocus_ = false;
    bool safeDllSearch_ = false;
    unique_hmodule ntmarta_;
    std::optional<ComKeeper> com_;
    std::unique_ptr<EngineWindow> mainWindow_;
};

}  // namespace nb

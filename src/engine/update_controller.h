#pragma once
// One update session: the fixed order of steps between start-up and the end of
// the process, the exit check after each step, and the session result.
#include <string>
#include <vector>

struct HWND__;

namespace nb {

class Session;

class UpdateController {
public:
    UpdateController(Session& session, std::vector<std::string> arguments);

    // Runs every step and returns the session result.
    int Run(HWND__* mainWindow);

private:
    bool ExitRequested();  // drains the message queue first
    int ExitResult() const;
    void PublishScriptGlobals();
    void OpenLog();
    // The interval check; tells the user when the session came too soon.
    bool UpdateComesTooSoon();
    int LoadPlugins();
    int RunIncludeScripts();
    int RunNamedClientScript(const std::string& name);

    Session& session_;
    std::vector<std::string> arguments_;  // element 0 is the program path
    HWND__* mainWindow_ = nullptr;
};

}  // namespace nb

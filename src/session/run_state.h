#pragma once
// Run-time state: what ends the session and what it returns, and which script runs.
#include <string>
#include <vector>

#include "session/script_context.h"

namespace nb {

struct RunState {
    // Set by anything that ends the session; once set, every script line aborts
    // its script. Set it through RequestSessionExit so running scripts notice.
    bool exitRequested = false;
    bool explicitExit = false;
    // True while the status dialog is shown (the dialog keeps it so); the
    // file engines and transfers report to it only then.
    bool statusDialogShown = false;
    int processExitCode = 0;  // what the process returns; see the session result
    // Errors met before the log could be opened (start-up runs first); the
    // session writes them right after its opening lines.
    struct StartupError {
        std::string message;
        int code = 0;
    };
    std::vector<StartupError> startupErrors;
    ScriptContext script;
};

class ScriptHost;

// Ends the session's scripts: sets the exit flag, then has the script host
// make every further script line abort, the running one included.
void RequestSessionExit(RunState& run, ScriptHost& script);

}  // namespace nb

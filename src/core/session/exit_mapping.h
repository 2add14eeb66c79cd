#pragma once
// Session results and how an exit request turns into one.

namespace nb {

enum SessionResult {
    kSessionCompleted = 0,
    kSessionEndedOnRequest = 5,
    // The project's minimum interval since the previous session had not passed;
    // the user was told and no script ran.
    kSessionTooSoon = 6,
    kSessionEngineUpdated = 10,
    kSessionDataUpdated = 11,
    kSessionBothUpdated = 12,
    kSessionPluginFailed = 104,
};

// An explicit Application.Exit keeps the process exit code; a self-update
// restart has already put 10, 11 or 12 there; anything else ended on request.
inline int MapExitRequest(bool explicitExit, int processExitCode) {
    if (explicitExit) return processExitCode;
    if (processExitCode == kSessionEngineUpdated || processExitCode == kSessionDataUpdated ||
        processExitCode == kSessionBothUpdated)
        return processExitCode;
    return kSessionEndedOnRequest;
}

}  // namespace nb

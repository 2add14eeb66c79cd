#pragma once
// What the update service works with: the parts of the session a fetch and
// the self-update read and change, the transfer settings, and the calls they
// make up into the script host and the session. Nothing else of the session
// is reachable from the service.
#include <cstdint>
#include <functional>
#include <string>

#include "session/update_downloader.h"

struct HWND__;

namespace nb {

class UpdateLog;
class ScriptHost;
class Session;
struct LoadedProject;
struct RunState;
struct SessionPaths;
struct SessionWindows;

struct UpdateContext {
    // The engine, its folder, the data file, the session folder and the
    // command line the session started with.
    const SessionPaths& paths;
    // The server file record, the signing keys, the session variables and
    // the language the service reads and writes.
    LoadedProject& project;
    // An update that ends the session requests the exit and sets the exit code.
    RunState& run;
    // The main window of the moment receives the quit message of a restart.
    const SessionWindows& windows;
    UpdateLog& log;
    // The one call up: an exit request makes the running script stop at its
    // next line.
    ScriptHost& script;
    // The switches of every transfer and where their progress goes.
    UpdateDownloader& transfers;
    // The session's language step for the current language, run once a server
    // file is in place so that its screens get the language's texts.
    std::function<void()> applyLanguage;
};

// The context over `session`'s parts, transferring through `transfers`.
UpdateContext UpdateContextOf(Session& session, UpdateDownloader& transfers);

// What a step of the update service did, returned rather than thrown: the
// last-error code the scripts see (0 when it succeeded) and the text of the
// error it logged for the failure ("" when there was none).
struct UpdateResult {
    std::int32_t code = 0;
    std::string logText;

    bool Ok() const { return code == 0; }
    explicit operator bool() const { return Ok(); }
};

}  // namespace nb

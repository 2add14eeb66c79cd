#pragma once
// One running session: the loaded project, the run-time state, the windows
// and the log, made of parts functions can take alone. The engine makes one; actions reach it through the
// interpreter state they run in (SessionOf), everything else is handed it.
#include <memory>
#include <string>

#include "session/loaded_project.h"
#include "session/run_state.h"
#include "session/script_host.h"
#include "session/session_paths.h"
#include "session/session_windows.h"
#include "session/update_log.h"

namespace nb {

class StatusDialog;

// One session: its parts (each a type of its own that code and tests can
// take alone), the log, and the script host its scripts run in.
class Session : public SessionPaths, public LoadedProject, public RunState, public SessionWindows {
public:
    // Takes the script host it runs its scripts in and attaches itself to it.
    explicit Session(std::unique_ptr<ScriptHost> engine);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs a project script under a name: composes the marker line, keeps the
    // context stack and returns RunScript's status. An empty text runs nothing.
    int RunNamedScript(const std::string& text, const std::string& name, const std::string& preamble = "");
    // Raises "<context>, Line <n>: <message>" in the running script; does not return.
    [[noreturn]] void RaiseScriptError(lua_State* L, const std::string& message);
    // The same text, or "" when no script runs.
    std::string FormatScriptError(const std::string& message);

    void SetUseAutoProxy(bool use);

    // The session's language step: an empty _tblErrorMessages, then the
    // system's default language.
    void InitialiseLanguage();
    // Selects the language table; rebuilds _tblErrorMessages when the chosen
    // table changes.
    void SetUpdateLanguage(int primary, int sublanguage);

    void RequestExit();

    UpdateLog log;

private:
    std::unique_ptr<StatusDialog> statusDialogOwner_;

public:
    // The one status dialog; its window belongs to the main window of the moment.
    StatusDialog& statusDialog;

    ScriptHost& ScriptEngine() { return *scriptEngine_; }

private:
    // Every screen of the project's and the server file's lists follows the
    // language; a screen without a table for it shows "Error finding language.".
    void SetScreensLanguage(int primary, int sublanguage);

    std::unique_ptr<ScriptHost> scriptEngine_;
};

}  // namespace nb

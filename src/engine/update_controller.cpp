/*
 * Drives one update session from start-up to its result. Run publishes the script globals and
 * opens the log, then runs in turn the language set-up, the interval check, plugin loading, the
 * include scripts and the "Globals" and "Client Script" client scripts. It stops at the first step
 * that fails or after which an exit was requested. ExitRequested drains the message queue before
 * it reads the session's flag, so a request made while a message is handled is seen right after
 * the step. The result is either a step's own code or the mapping of the session's explicit exit
 * and process exit code.
 */
#include "engine/update_controller.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/session/exit_mapping.h"
#include "core/text/strings.h"
#include "engine/interrupted_update.h"
#include "engine/update_interval_check.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "sys/message_pump.h"
#include "sys/version_info.h"

namespace nb {

namespace {

// PublishScriptGlobals sets each of these names to true in the Lua table _UpdateStages.
const char* const kUpdateStages[] = {
    "ExpirationCheck",         "SystemRequirementsCheck",  "IncludeGlobalScripts",  "IncludeGlobalFunctions",
    "CheckDependencies",       "RunOnStartupActions",      "ShowBeforeInstallingScreens",
    "RunOnPreInstallActions",  "ShowWhileInstallingScreen", "InstallArchiveFiles", "InstallExternalFiles",
    "CreateFileShortcuts",     "CreateUninstall",          "RunOnPostInstallActions",
    "ShowAfterInstallingScreens", "RunOnShutdownActions",
};

// "\\server" for a UNC path (empty when it names no server), else the first two characters.
std::string SourceDrive(const std::string& path) {
    // Worked cases: \\srv\share\nb.exe gives \\srv, \\srv with no further backslash gives an empty
    // string, and C:\nb.exe gives C:. A path shorter than two characters comes back whole, because
    // substr clips to the size.
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        size_t slash = path.find('\\', 2);
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    return path.substr(0, 2);
}

}  // namespace

UpdateController::UpdateController(Session& session, std::vector<std::string> arguments)
    : session_(session), arguments_(std::move(arguments)) {}

bool UpdateController::ExitRequested() {
    // Pending messages are handled first, since handling one may be what sets exitRequested.
    DrainMessageQueue();
    return session_.exitRequested;
}

int UpdateController::ExitResult() const { return MapExitRequest(session_.explicitExit, session_.processExitCode); }

int UpdateController::Run(HWND__* mainWindow) {
    mainWindow_ = mainWindow;
    // Cleared so that only requests made during this run can stop it.
    session_.exitRequested = false;
    int result = kSessionCompleted;

    // After each step: stop when something asked to end the session.
    bool stopped = false;
    // The stopped flag keeps the first result set by a stop; once it is set, later calls neither
    // drain messages nor change the result.
    auto stopWhenRequested = [&] {
        if (!stopped && ExitRequested()) {
            result = ExitResult();
            stopped = true;
        }
    };

    // Globals are published before the log opens and before any script runs, so every later script
    // sees _UpdateStages, _CommandLineArgs and the source path globals.
    PublishScriptGlobals();
    OpenLog();
    session_.log.Write("Update started: " + session_.enginePath, kLogSuccess, 0);
    session_.log.Write("Update engine version: " + FileVersionText(session_.enginePath), kLogNotice, 0);
    session_.log.Write(Format("Product: %s", session_.sessionVariables.Expand("%ProductName%").c_str()), kLogNotice, 0);
    // Errors gathered before the log existed are written now, then cleared so that they are not
    // written twice.
    for (const Session::StartupError& error : session_.startupErrors)
        session_.log.Write(error.message, kLogError, error.code);
    session_.startupErrors.clear();
    RemoveInterruptedUpdateLeftovers(session_);
    stopWhenRequested();

    if (!stopped) {
        if (!session_.dialogSupport)
            session_.log.Write("Missing oledlg.dll: The system file oledlg.dll is missing from the computer. "
                             "It is required for some UI features.",
                             kLogNotice, 0);
        stopWhenRequested();
    }
    if (!stopped) {
        session_.InitialiseLanguage();
        stopWhenRequested();
    }
    // A session that comes too soon ends here with kSessionTooSoon. No exit check follows an
    // allowed one; the check after the plugins step sees any request.
    if (!stopped && UpdateComesTooSoon()) {
        result = kSessionTooSoon;
        stopped = true;
    }
    if (!stopped) {
        // LoadPlugins and RunIncludeScripts already fold exit requests into their result. Any
        // result other than kSessionCompleted stops the run, and the stopWhenRequested that
        // follows then does nothing because stopped is set.
        result = LoadPlugins();
        if (result != kSessionCompleted) stopped = true;
        stopWhenRequested();
    }
    if (!stopped) {
        result = RunIncludeScripts();
        if (result != kSessionCompleted) stopped = true;
        stopWhenRequested();
    }
    if (!stopped) {
        // RunNamedClientScript always returns 0, so a failing client script is only logged; only
        // an exit request stops the session after it.
        RunNamedClientScript("Globals");
        stopWhenRequested();
    }
    if (!stopped) {
        RunNamedClientScript("Client Script");
        stopWhenRequested();
    }
    // Written on every path, early stops included, with the same result that is returned.
    session_.log.Write(Format("%s (Return code: %d)", "Exit update process", result), kLogNotice, 0);
    return result;
}

void UpdateController::PublishScriptGlobals() {
    LuaScriptHost& engine = ScriptEngineOf(session_);
    lua_State* L = engine.State();

    lua_newtable(L);
    for (const char* stage : kUpdateStages) {
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, stage);
    }
    lua_setglobal(L, "_UpdateStages");

    lua_newtable(L);
    // Starts at 1 so the program path is left out, and Lua index i holds argument i: {exe, "/S",
    // "/L"} becomes {[1]="/S", [2]="/L"}.
    for (size_t i = 1; i < arguments_.size(); ++i) {
        lua_pushlstring(L, arguments_[i].data(), arguments_[i].size());
        lua_rawseti(L, -2, static_cast<int>(i));
    }
    lua_setglobal(L, "_CommandLineArgs");

    // The session variable is set first and then expanded, so the Lua global holds the expanded
    // text of the same value.
    auto publish = [&](const char* variable, const char* global, const std::string& value) {
        session_.sessionVariables.Set(variable, value);
        engine.SetGlobalString(global, session_.sessionVariables.Expand(variable));
    };
    const std::string& path = session_.enginePath;
    publish("%SourceFilename%", "_SourceFilename", path);
    const size_t slash = path.rfind('\\');
    // With no backslash in the path, neither %SourceFolder% nor _SourceFolder is set.
    if (slash != std::string::npos) publish("%SourceFolder%", "_SourceFolder", path.substr(0, slash));
    publish("%SourceDrive%", "_SourceDrive", SourceDrive(path));
}

bool UpdateController::UpdateComesTooSoon() {
    // An allowed session also has its start time recorded by CheckUpdateInterval.
    const UpdateIntervalOutcome outcome = CheckUpdateInterval(session_.clientData.updateInterval, CurrentSessionTime());
    // Shown before any screen, so it has no owner to sit on.
    if (outcome.tooSoon) ::MessageBoxA(nullptr, outcome.message.c_str(), "Novabridge", MB_OK | MB_ICONINFORMATION);
    return outcome.tooSoon;
}

void UpdateController::OpenLog() {
    const ClientData& client = session_.clientData;
    // Only logOverwrite equal to 1 asks Open to overwrite. When Open fails, enabled is switched
    // back off.
    if (client.logEnabled == 0) return;
    session_.log.enabled = true;
    const std::string path = session_.sessionVariables.Expand(client.logFile);
    if (session_.log.Open(path, client.logOverwrite == 1))
        session_.log.Flush();
    else
        session_.log.enabled = false;
}

int UpdateController::LoadPlugins() {
    int result = kSessionCompleted;
    for (const std::string& stored : session_.clientData.pluginPaths) {
        // Only the file name of each stored path is kept, because plugins load from the session's
        // temp folder: D:\build\x.dll becomes tempFolder\x.dll.
        const std::string path = session_.tempFolder + "\\" + FileNamePart(stored);
        const int error = ScriptEngineOf(session_).plugins.Load(path);
        if (error != 0) {
            // Only our own suffix is formatted; the translated text is never a format.
            const std::string message =
                session_.LocalizedText("ERR_PLUGIN_LOAD_FAILED") + Format(": %s (#%d)", path.c_str(), error);
            ::MessageBoxA(mainWindow_, message.c_str(), session_.LocalizedText("MSG_ERROR").c_str(),
                          MB_OK | MB_ICONWARNING);
            // A registration that raised an error says which.
            const std::string& reason = ScriptEngineOf(session_).plugins.LastError();
            session_.log.Write("Load plugin: " + path + (reason.empty() ? "" : " - " + reason), kLogError, error);
            // A failed plugin ends the loop with kSessionPluginFailed after its message box and
            // log line. An exit request after any plugin replaces the result with the exit result.
            result = kSessionPluginFailed;
        } else {
            session_.log.Write("Load plugin: " + path, kLogSuccess, 0);
        }
        if (ExitRequested()) result = ExitResult();
        if (result != kSessionCompleted) break;
    }
    return result;
}

int UpdateController::RunIncludeScripts() {
    int result = kSessionCompleted;
    const std::vector<CGlobalIncludeLuaFile>& scripts = session_.includeScripts;
    // The first entry is the constants script, which ran when the project was loaded.
    for (size_t i = 1; i < scripts.size() && result == kSessionCompleted; ++i) {
        const CGlobalIncludeLuaFile& include = scripts[i];
        // An empty include script is skipped with no log line and no exit check.
        if (include.scriptText.empty()) continue;
        const int error = session_.RunNamedScript(
            include.scriptText, Format("Global include script: %s", include.filePath.c_str()), "");
        const std::string message = "Include script: " + FileNamePart(include.filePath);
        if (error != 0)
            session_.log.Write(message, kLogError, error);
        else
            session_.log.Write(message, kLogSuccess, 0);
        if (ExitRequested()) result = ExitResult();
    }
    return result;
}

int UpdateController::RunNamedClientScript(const std::string& name) {
    const CQBEvent* script = session_.clientData.FindNamedScript(name);
    // A project without a script of this name is not an error.
    if (!script) return 0;
    const int error = session_.RunNamedScript(script->Script, name, "");
    if (error != 0)
        session_.log.Write("Run client data event: " + name, kLogError, error);
    else
        session_.log.Write("Run client data event: " + name, kLogSuccess, 0);
    return 0;
}

}  // namespace nb

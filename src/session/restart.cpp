/*
 * Builds the restarted engine's argument line, recognises a restarted run, ends a session with an
 * update exit code, removes a unique update folder once a restarted run ends, and starts a program
 * without waiting for it. In the self-update, EndSessionForRestart runs before StartProgram.
 */
#include "session/restart.h"

#include <windows.h>

#include "core/cmdline/switches.h"
#include "core/session/exit_mapping.h"
#include "core/text/strings.h"
#include "session/run_state.h"
#include "session/session_paths.h"
#include "session/update_targets.h"
#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {

std::string BuildRestartParameters(bool engineUpdated, const std::string& engineFileName,
                                   const std::string& dataFileTarget, const std::string& commandLineText) {
    // With engineUpdated, engine.exe and D:\x.dat this gives "/VQCPS:engine.exe"
    // "/DATFILE:D:\x.dat" followed by the argument text and /VQRC; each switch and its value share
    // one quoted argument.
    if (engineUpdated)
        return Format("\"%s:%s\" \"%s:%s\" %s %s", "/VQCPS", engineFileName.c_str(), "/DATFILE", dataFileTarget.c_str(),
                      commandLineText.c_str(), "/VQRC");
    return Format("\"%s:%s\" %s %s", "/DATFILE", dataFileTarget.c_str(), commandLineText.c_str(), "/VQRC");
}

bool IsRestartedRun(const std::string& commandLineText) {
    // Any non-empty find result counts as the switch being present.
    return !FindSwitch(SplitArguments(commandLineText), "/VQRC", false).empty();
}

void EndSessionForRestart(RunState& run, ScriptHost& script, HWND__* mainWindow, bool engineUpdated, bool dataUpdated) {
    RequestSessionExit(run, script);
    // Both flags together take precedence over either alone; with neither, the exit code set
    // earlier stays.
    if (engineUpdated && dataUpdated)
        run.processExitCode = kSessionBothUpdated;
    else if (engineUpdated)
        run.processExitCode = kSessionEngineUpdated;
    else if (dataUpdated)
        run.processExitCode = kSessionDataUpdated;
    // Posting WM_QUIT puts it in the window thread's queue, which ends that thread's message loop.
    if (mainWindow) ::PostMessageA(mainWindow, WM_QUIT, 0, 0);
}

void RemoveUniqueUpdateFolder(const SessionPaths& paths) {
    // Only a restarted run with a data file can have been sent to a unique update folder.
    if (paths.dataFilePath.empty() || !IsRestartedRun(paths.commandLineText)) return;
    const std::string folder = FolderPart(paths.dataFilePath);
    // A folder the engine runs from is kept, even when it also passes the unique-folder test.
    if (!IsUniqueUpdateFolder(folder, TempFolderPath()) || EqualsNoCase(folder, paths.engineFolder)) return;
    // The data file goes first because RemoveDirectoryA fails on a non-empty folder, so anything
    // else left there keeps the folder.
    DeleteFileForced(paths.dataFilePath);
    ::RemoveDirectoryA(folder.c_str());
}

unsigned long StartProgram(const std::string& program, const std::string& parameters) {
    std::string commandLine = QuoteArgument(program) + " " + parameters;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command-line buffer, so a writable string buffer is
    // passed.
    if (!::CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        const unsigned long error = ::GetLastError();
        // GetLastError can read 0; it becomes 1 so a failure never reads as success.
        return error != 0 ? error : 1;
    }
    // The handles are wrapped only to be closed on return; the started program keeps running.
    unique_handle processHandle(process.hProcess), threadHandle(process.hThread);
    return 0;
}

}  // namespace nb

/*
 * Decides whether the engine or its data file is outdated against the server file, downloads what
 * is needed, then ends the session and starts the engine again with restart arguments.
 * RunSelfUpdateCheck copies the loaded server file's fields into a request. RunSelfUpdate checks
 * both parts and refuses a second update within a restarted run. It picks targets, which change
 * when the engine folder cannot be written, downloads, and on any success ends the session before
 * starting the new process. The result tells what was updated, whether the update was aborted, and
 * the first log text.
 */
#include "session/self_update.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/text/strings.h"
#include "session/engine_update_check.h"
#include "session/loaded_project.h"
#include "session/restart.h"
#include "session/session_paths.h"
#include "session/session_windows.h"
#include "session/update_download.h"
#include "session/update_targets.h"
#include "sys/file_system.h"

namespace nb {

namespace {

// Strips only the last extension: app.exe gives app, a.b.exe gives a.b, and a name without a dot
// stays whole.
std::string BaseName(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void ShowInformation(const UpdateContext& context, const char* textId, const char* titleId) {
    // Both the message text and its title come from the current language.
    const RuntimeLanguageManager& language = context.project.languageManager;
    ::MessageBoxA(nullptr, language.GetLocalizedString(textId).c_str(), language.GetLocalizedString(titleId).c_str(),
                  MB_OK | MB_ICONINFORMATION);
}

void EndSession(const UpdateContext& context, bool engineUpdated, bool dataUpdated) {
    EndSessionForRestart(context.run, context.script, context.windows.mainWindow, engineUpdated, dataUpdated);
}

}  // namespace

SelfUpdateResult RunSelfUpdate(const UpdateContext& context, const SelfUpdateRequest& request,
                               bool showRestartPrompt) {
    const SessionPaths& paths = context.paths;
    UpdateLog& log = context.log;
    SelfUpdateResult result;
    const std::string engineFileName = FileNamePart(paths.enginePath);

    const UpdateCheckState engineState =
        EngineUpdateState(paths.enginePath, request.currentEngineVersion, request.buildSignature);
    const UpdateCheckState dataState = DataUpdateState(paths.dataFilePath, request.dataInventory);
    const bool engineNeeded = engineState == kUpdateNeeded;
    const bool dataNeeded = dataState == kUpdateNeeded;
    // kUpdateFileMissing and kUpdateCannotJudge both count as not needed, so only a clear
    // kUpdateNeeded starts an update.
    if (!engineNeeded && !dataNeeded) return result;

    log.Write("Automatic update required.", kLogNotice, 0);
    // A restarted engine that still finds itself outdated would restart
    // forever: the update it just installed did not take.
    if (IsRestartedRun(paths.commandLineText)) {
        result.logText = "The update is required again after a restart; it is skipped.";
        log.Write(result.logText, kLogError, 0);
        return result;
    }

    UpdateTargetRequest targetRequest;
    // The engine download goes into the engine folder, named after the server file name plus .nb3.
    targetRequest.engineTarget = paths.engineFolder + "\\" + request.serverFileName + ".nb3";
    // The data file in use is the one to replace and to restart with: it is
    // the engine's namesake unless "/DATFILE" chose another.
    targetRequest.dataTarget = paths.dataFilePath.empty()
                                   ? paths.engineFolder + "\\" + BaseName(engineFileName) + ".dat"
                                   : paths.dataFilePath;
    targetRequest.engineNeeded = engineNeeded;
    targetRequest.dataNeeded = dataNeeded;
    targetRequest.engineFailRule = request.engineFailRule;
    targetRequest.dataFailRule = request.dataFailRule;
    // By default the targets are the requested paths, and the update is not aborted.
    UpdateTargets targets{targetRequest.engineTarget, targetRequest.dataTarget, false};
    if (!IsFolderWritable(paths.engineFolder)) {
        log.Write("The source folder is not writable following rules.", kLogNotice, 0);
        // Other targets, or an abort, are chosen from the fail rules and the temporary folder.
        targets = TargetsForReadOnlyFolder(targetRequest, TempFolderPath());
    }
    if (targets.aborted) {
        log.Write("The update has been aborted.", kLogNotice, 0);
        ShowInformation(context, "MSG_UPDATE_ABORT_NEEDED", "MSG_UPDATE_ABORT_TITLE");
        // The session ends; with the exit requested no transfer would start.
        EndSession(context, false, false);
        result.aborted = true;
        return result;
    }

    // Session variables in the working server's location are expanded once, and both downloads use
    // the result.
    const CServerFileLocation server = ExpandedServer(context.project.sessionVariables, request.workingServer);
    if (engineNeeded) {
        const UpdateDownloadResult engine =
            DownloadEngineUpdate(log, request, server, targets.engineTarget, context.transfers);
        result.engineUpdated = engine.Ok();
        result.logText = engine.logText;
    }
    if (dataNeeded) {
        const UpdateDownloadResult data =
            DownloadDataUpdate(log, request, server, targets.dataTarget, paths.tempFolder, context.transfers);
        result.dataUpdated = data.Ok();
        // The engine's log text takes precedence; the data file's text is kept only when the
        // engine left none.
        if (result.logText.empty()) result.logText = data.logText;
    }
    // Nothing was downloaded, so the session goes on and no restart happens.
    if (!result.engineUpdated && !result.dataUpdated) return result;

    if (showRestartPrompt) ShowInformation(context, "MSG_UPDATE_RESTART_NEEDED", "MSG_UPDATE_RESTART_TITLE");
    if (result.engineUpdated)
        log.Write(Format("Restarting update executable: '%s'", targets.engineTarget.c_str()), kLogNotice, 0);
    if (result.dataUpdated) log.Write(Format("Dat file updated: '%s'", targets.dataTarget.c_str()), kLogNotice, 0);
    // The session is ended, with the exit code set and the quit posted, before the new process
    // starts; a failed start still leaves the session ending.
    EndSession(context, result.engineUpdated, result.dataUpdated);

    // Only an engine update runs the downloaded file; a data-only update restarts the current
    // engine with the new data file.
    const std::string program = result.engineUpdated ? targets.engineTarget : paths.enginePath;
    const std::string parameters =
        BuildRestartParameters(result.engineUpdated, engineFileName, targets.dataTarget, paths.commandLineText);
    const unsigned long error = StartProgram(program, parameters);
    if (error != 0) {
        const std::string text = Format("Failed to start the update executable: '%s'", program.c_str());
        // A failed start is logged with the system error number, and becomes the log text only
        // when no download text came first.
        if (result.logText.empty()) result.logText = text;
        log.Write(text, kLogError, static_cast<int>(error));
    }
    return result;
}

SelfUpdateResult RunSelfUpdateCheck(const UpdateContext& context, bool showRestartPrompt) {
    const ServerFileData& record = context.project.serverFile;
    SelfUpdateRequest request;
    request.currentEngineVersion = record.currentExeVersion;
    request.buildSignature = record.buildSignature;
    request.engineFailRule = record.exeFailRule;
    request.dataFailRule = record.datFailRule;
    request.dataInventory = record.datFileInventory;
    request.workingServer = record.workingServer;
    request.serverFileName = record.serverFileName;
    // Absent when the data file holds no signing keys, since only then is a server file's
    // signature kept.
    request.signedRelease = context.project.signedServerFile;
    return RunSelfUpdate(context, request, showRestartPrompt);
}

}  // namespace nb

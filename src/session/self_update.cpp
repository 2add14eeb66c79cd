#include "session/self_update.h"

#include <windows.h>

#include "core/log/log_line.h"
#include "core/text/strings.h"
#include "session/engine_update_check.h"
#include "session/restart.h"
#include "session/session.h"
#include "session/update_download.h"
#include "session/update_targets.h"
#include "sys/file_system.h"

namespace nb {

namespace {

std::string BaseName(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void ShowInformation(const LoadedProject& project, const char* textId, const char* titleId) {
    ::MessageBoxA(nullptr, project.LocalizedText(textId).c_str(), project.LocalizedText(titleId).c_str(),
                  MB_OK | MB_ICONINFORMATION);
}

CServerFileLocation ExpandedServer(const LoadedProject& project, const CServerFileLocation& server) {
    CServerFileLocation expanded = server;
    expanded.address = project.sessionVariables.Expand(server.address);
    expanded.userName = project.sessionVariables.Expand(server.userName);
    expanded.password = project.sessionVariables.Expand(server.password);
    return expanded;
}

}  // namespace

bool RunSelfUpdate(Session& session, const CSelfUpdateRequest& request, UpdateDownloader& downloader,
                   bool showRestartPrompt) {
    const std::string engineFileName = FileNamePart(session.enginePath);

    const UpdateCheckState engineState =
        EngineUpdateState(session.enginePath, request.currentEngineVersion, request.buildSignature);
    const UpdateCheckState dataState = DataUpdateState(session.dataFilePath, request.dataInventory);
    const bool engineNeeded = engineState == kUpdateNeeded;
    const bool dataNeeded = dataState == kUpdateNeeded;
    if (!engineNeeded && !dataNeeded) return true;

    session.log.Write("Automatic update required.", kLogNotice, 0);
    // A restarted engine that still finds itself outdated would restart
    // forever: the update it just installed did not take.
    if (IsRestartedRun(session.commandLineText)) {
        session.log.Write("The update is required again after a restart; it is skipped.", kLogError, 0);
        return true;
    }

    CUpdateTargetRequest targetRequest;
    targetRequest.engineTarget = session.engineFolder + "\\" + request.serverFileName + ".nb3";
    // The data file in use is the one to replace and to restart with: it is
    // the engine's namesake unless "/DATFILE" chose another.
    targetRequest.dataTarget = session.dataFilePath.empty()
                                   ? session.engineFolder + "\\" + BaseName(engineFileName) + ".dat"
                                   : session.dataFilePath;
    targetRequest.engineNeeded = engineNeeded;
    targetRequest.dataNeeded = dataNeeded;
    targetRequest.engineFailRule = request.engineFailRule;
    targetRequest.dataFailRule = request.dataFailRule;
    CUpdateTargets targets{targetRequest.engineTarget, targetRequest.dataTarget, false};
    if (!IsFolderWritable(session.engineFolder)) {
        session.log.Write("The source folder is not writable following rules.", kLogNotice, 0);
        targets = TargetsForReadOnlyFolder(targetRequest, TempFolderPath());
    }
    if (targets.aborted) {
        session.log.Write("The update has been aborted.", kLogNotice, 0);
        ShowInformation(session, "MSG_UPDATE_ABORT_NEEDED", "MSG_UPDATE_ABORT_TITLE");
        // The session ends; with the exit requested no transfer would start.
        EndSessionForRestart(session, false, false);
        return false;
    }

    const CServerFileLocation server = ExpandedServer(session, request.workingServer);
    const bool engineUpdated = engineNeeded && DownloadEngineUpdate(session.log, request, server, targets.engineTarget, downloader);
    const bool dataUpdated =
        dataNeeded && DownloadDataUpdate(session.log, request, server, targets.dataTarget, session.tempFolder, downloader);
    if (!engineUpdated && !dataUpdated) return true;

    if (showRestartPrompt) ShowInformation(session, "MSG_UPDATE_RESTART_NEEDED", "MSG_UPDATE_RESTART_TITLE");
    if (engineUpdated)
        session.log.Write(Format("Restarting update executable: '%s'", targets.engineTarget.c_str()), kLogNotice, 0);
    if (dataUpdated) session.log.Write(Format("Dat file updated: '%s'", targets.dataTarget.c_str()), kLogNotice, 0);
    EndSessionForRestart(session, engineUpdated, dataUpdated);

    const std::string program = engineUpdated ? targets.engineTarget : session.enginePath;
    const std::string parameters =
        BuildRestartParameters(engineUpdated, engineFileName, targets.dataTarget, session.commandLineText);
    const unsigned long error = StartProgram(program, parameters);
    if (error != 0)
        session.log.Write(Format("Failed to start the update executable: '%s'", program.c_str()), kLogError,
                        static_cast<int>(error));
    return true;
}

bool RunSelfUpdateCheck(Session& session, UpdateDownloader& downloader, bool showRestartPrompt) {
    const CServerFileData& record = session.serverFile;
    CSelfUpdateRequest request;
    request.currentEngineVersion = record.currentExeVersion;
    request.buildSignature = record.buildSignature;
    request.engineFailRule = record.exeFailRule;
    request.dataFailRule = record.datFailRule;
    request.dataInventory = record.datFileInventory;
    request.workingServer = record.workingServer;
    request.serverFileName = record.serverFileName;
    request.signedRelease = session.signedServerFile;
    return RunSelfUpdate(session, request, downloader, showRestartPrompt);
}

}  // namespace nb

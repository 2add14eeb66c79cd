/*
 * Deletes the staged files an interrupted update may have left beside the engine and the data
 * file, logging each one it removes. It then removes the abandoned session folders found beside
 * this session's own temporary folder.
 */
#include "engine/interrupted_update.h"

#include <string>
#include <vector>

#include "core/cmdline/switches.h"
#include "core/log/log_line.h"
#include "core/text/strings.h"
#include "engine/engine_replace.h"
#include "engine/session_temp_folder.h"
#include "session/session.h"
#include "session/update_download.h"
#include "sys/file_system.h"

namespace nb {

namespace {

void LogRemoved(UpdateLog& log, const std::string& path) {
    log.Write(Format("Removed what an interrupted update left behind: '%s'", path.c_str()), kLogNotice, 0);
}

}  // namespace

void RemoveInterruptedUpdateLeftovers(Session& session) {
    std::vector<std::string> staged{session.enginePath + kEngineCopySuffix};
    // The data file's staged download is only looked for when a data file path is known.
    if (!session.dataFilePath.empty()) staged.push_back(session.dataFilePath + kUpdateDownloadSuffix);
    // The server file's name is the project's: a bare name, or nothing of the
    // engine folder is touched.
    const std::string& serverFileName = session.clientData.serverFileName;
    if (IsBareFileName(serverFileName)) {
        const std::string engineUpdate = session.engineFolder + "\\" + serverFileName + ".nb3";
        staged.push_back(engineUpdate + kUpdateDownloadSuffix);
        // When the engine update's path equals the running engine's path (case ignored), the
        // process runs from that file, so it is left in place.
        if (!EqualsNoCase(engineUpdate, session.enginePath)) staged.push_back(engineUpdate);
    }
    // Only files that exist and could be deleted are logged.
    for (const std::string& path : staged)
        if (FileExists(path) && DeleteFileForced(path)) LogRemoved(session.log, path);

    // With no session folder there is no parent folder to search for abandoned ones.
    if (session.tempFolder.empty()) return;
    for (const std::string& folder :
         RemoveAbandonedSessionFolders(FolderPart(TrimRightChars(session.tempFolder, "\\")), session.tempFolder, session.extractedFiles))
        LogRemoved(session.log, folder);
}

}  // namespace nb

#pragma once
// The engine and data-file self-update that follows every successful server
// file fetch: compare, download the ".nb3"/".nb2", end the session and restart.
#include <string>

#include "core/datafile/crc_inventory.h"
#include "core/project/server_location.h"
#include "net/internet_transfer.h"

namespace nb {

class CGlobalSetupData;

// What the progress report shows while an update downloads: type 0 engine,
// 1 data file; the download address; the new engine version (empty for data).
struct CUpdateEngineInfo {
    int updateType = 0;
    std::string updateFile;
    std::string updateVersion;
};

// The server file's downloader; while an update downloads its progress
// reports carry that update.
class CUpdateDownloader : public InternetTransfer {
public:
    const CUpdateEngineInfo* updateInfo = nullptr;
};

// What the server file says about the current release. An empty version or
// an empty inventory asks for no update of that file.
struct CSelfUpdateRequest {
    std::string currentEngineVersion;
    std::string buildSignature;
    int engineFailRule = 0;
    int dataFailRule = 2;
    CZipFileCRCInfo dataInventory;
    CServerFileLocation workingServer;
    std::string serverFileName;
};

// The check, downloads and restart over explicit inputs. Returns false when
// the update was aborted.
bool RunSelfUpdate(CGlobalSetupData& setup, const CSelfUpdateRequest& request, CUpdateDownloader& downloader,
                   bool showRestartPrompt);

// Runs the check against the session's server file record. Returns false
// when the update was aborted (the fetch then reports false).
bool RunSelfUpdateCheck(CGlobalSetupData& setup, CUpdateDownloader& downloader, bool showRestartPrompt);

}  // namespace nb

#pragma once
// The engine and data-file self-update that follows every successful server
// file fetch: compare, download the ".nb3"/".nb2", end the session and restart.
#include <string>

#include "net/wininet_functions.h"

namespace nb {

// What the progress report shows while an update downloads: type 0 engine,
// 1 data file; the download address; the new engine version (empty for data).
struct CUpdateEngineInfo {
    int updateType = 0;
    std::string updateFile;
    std::string updateVersion;
};

// The server file's downloader; while an update downloads its progress
// reports carry that update.
class CUpdateDownloader : public CQBWinInetFunctions {
public:
    const CUpdateEngineInfo* updateInfo = nullptr;
};

// Runs the check against the setup data's server file record. Returns false
// when the update was aborted (the fetch then reports false).
bool RunSelfUpdateCheck(CUpdateDownloader& downloader, bool showRestartPrompt);

}  // namespace nb

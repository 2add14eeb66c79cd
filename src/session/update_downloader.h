#pragma once
// The progress sink of a server file fetch and of the update downloads that
// follow it, with the switches all of these transfers share.
#include <cstdint>
#include <string>

#include "core/project/server_location.h"
#include "net/transfer_progress.h"
#include "net/transfer_request.h"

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
class CUpdateDownloader : public TransferProgress {
public:
    // Goes on at every report; the script's downloader shows them.
    int OnProgress(uint64_t totalBytes, uint64_t doneBytes, double rate, int secondsLeft,
                   const std::string& timeLeftText, const std::string& statusMessageId) override;
    void OnSource(const std::string& server, const std::string& file) override;
    bool Cancelled() const override { return cancelled; }

    // A request for the file at `url` of `server`, reporting here: the
    // shared switches with the server's port, time-out, scheme, passive mode
    // and credentials (an HTTP server's only when it asks for them).
    TransferRequest RequestFor(const CServerFileLocation& server, const std::string& url);

    // Auto-proxy, certificates, credentials dialogs and their owner window
    // for every transfer; the address and the server's settings are each
    // transfer's own.
    TransferRequest switches;
    const CUpdateEngineInfo* updateInfo = nullptr;
    // The server and the file the current transfer reads, for the reports.
    std::string serverName;
    std::string remoteFileName;
    // Once a report or a transfer cancelled, no later update download starts.
    bool cancelled = false;
};

}  // namespace nb

#pragma once
// The requests of a server file fetch and of the update downloads that
// follow it, with the switches all of these transfers share, and where their
// progress goes.
#include <string>

#include "core/progress/progress_observer.h"
#include "core/project/session_variables.h"
#include "core/project/server_location.h"
#include "net/transfer_request.h"

namespace nb {

// What the progress report shows while an update downloads: type 0 engine,
// 1 data file; the download address; the new engine version (empty for data).
struct UpdateEngineInfo {
    int updateType = 0;
    std::string updateFile;
    std::string updateVersion;
};

// Where a file of the server lies: the address without trailing "/" (folders:
// "\") and the file name; FTP addresses get "ftp://" when they lack it.
std::string UpdateFileAddress(const CServerFileLocation& server, const std::string& fileName);

// The server with the session variables in its address and credentials expanded.
CServerFileLocation ExpandedServer(const SessionVariableManager& variables, const CServerFileLocation& server);

class UpdateDownloader {
public:
    // A request for the file at `url` of `server`, reporting to `progress`:
    // the shared switches with the server's port, time-out, scheme, passive
    // mode and credentials (an HTTP server's only when it asks for them).
    TransferRequest RequestFor(const CServerFileLocation& server, const std::string& url) const;

    // Tells the observer a status step before a transfer; false when it is
    // cancelled (then, or by an earlier report or transfer).
    bool ReportStatus(const char* messageId) const;
    // Once a report cancelled, no later update download starts.
    bool Cancelled() const { return progress && progress->Cancelled(); }

    // Auto-proxy, certificates, credentials dialogs and their owner window
    // for every transfer; the address and the server's settings are each
    // transfer's own.
    TransferRequest switches;
    // Receives the reports of every transfer; none, they run unwatched.
    ProgressObserver* progress = nullptr;
    // The update being downloaded, for the reports; none while the server file is.
    const UpdateEngineInfo* updateInfo = nullptr;
};

}  // namespace nb

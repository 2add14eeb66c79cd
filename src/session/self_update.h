#pragma once
// The engine and data-file self-update that follows every successful server
// file fetch: compare, download the ".nb3"/".nb2", end the session and restart.
#include <optional>
#include <string>

#include "core/datafile/crc_inventory.h"
#include "core/project/server_location.h"
#include "core/signing/signature_file.h"
#include "session/update_downloader.h"

namespace nb {

class Session;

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
    // Set for a signed server file: the ".nb3" and ".nb2" must match its
    // payload list before they replace anything.
    std::optional<CSignatureFile> signedRelease;
};

// The check, downloads and restart over explicit inputs. Returns false when
// the update was aborted.
bool RunSelfUpdate(Session& session, const CSelfUpdateRequest& request, UpdateDownloader& downloader,
                   bool showRestartPrompt);

// Runs the check against the session's server file record. Returns false
// when the update was aborted (the fetch then reports false).
bool RunSelfUpdateCheck(Session& session, UpdateDownloader& downloader, bool showRestartPrompt);

}  // namespace nb

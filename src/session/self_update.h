#pragma once
// The engine and data-file self-update that follows every successful server
// file fetch: compare, download the ".nb3"/".nb2", end the session and restart.
#include <optional>
#include <string>

#include "core/datafile/crc_inventory.h"
#include "core/project/server_location.h"
#include "core/signing/signature_file.h"
#include "session/update_context.h"

namespace nb {

// What the server file says about the current release. An empty version or
// an empty inventory asks for no update of that file.
struct SelfUpdateRequest {
    std::string currentEngineVersion;
    std::string buildSignature;
    int engineFailRule = 0;
    int dataFailRule = 2;
    EntryCrcInventory dataInventory;
    CServerFileLocation workingServer;
    std::string serverFileName;
    // Set for a signed server file: the ".nb3" and ".nb2" must match its
    // payload list before they replace anything.
    std::optional<SignatureFile> signedRelease;
};

// What the self-update did. `logText` is the first error it logged ("" when
// none): why a download was not put in place, or why the update was skipped.
struct SelfUpdateResult {
    // The fail rules forbade the update: the session ends without a restart.
    bool aborted = false;
    bool engineUpdated = false;
    bool dataUpdated = false;
    std::string logText;
};

// The check, downloads and restart over explicit inputs.
SelfUpdateResult RunSelfUpdate(const UpdateContext& context, const SelfUpdateRequest& request,
                               bool showRestartPrompt);

// Runs the check against the project's server file record (and its signed
// payload list).
SelfUpdateResult RunSelfUpdateCheck(const UpdateContext& context, bool showRestartPrompt);

}  // namespace nb

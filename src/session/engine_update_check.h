#pragma once
// Whether the running engine and its data file are what the server file calls
// current.
#include <string>

#include "core/datafile/crc_inventory.h"

namespace nb {

enum UpdateCheckState : int {
    kUpdateFileMissing = 0,
    kUpdateCannotJudge = 1,  // no version resource, or the data file cannot be listed
    kUpdateNeeded = 2,
    kUpdateCurrent = 3,
};

// The engine against the server's current version and build signature. An
// empty current version names no release, so the engine counts as current;
// an empty signature leaves the version alone to decide.
UpdateCheckState EngineUpdateState(const std::string& enginePath, const std::string& currentVersion,
                                   const std::string& buildSignature);

// The data file against the server's inventory. An empty inventory describes
// no data file, so the data file counts as current.
UpdateCheckState DataUpdateState(const std::string& dataFilePath, const EntryCrcInventory& serverInventory);

}  // namespace nb

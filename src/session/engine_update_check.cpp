#include "session/engine_update_check.h"

#include "core/strings/file_versions.h"
#include "sys/file_system.h"
#include "sys/version_info.h"

namespace nb {

UpdateCheckState EngineUpdateState(const std::string& enginePath, const std::string& currentVersion,
                                   const std::string& buildSignature) {
    if (currentVersion.empty()) return kUpdateCurrent;
    if (!FileExists(enginePath)) return kUpdateFileMissing;
    FileVersionStrings strings;
    ReadFileVersionStrings(enginePath, strings);
    if (strings.fileVersion.empty()) return kUpdateCannotJudge;
    if (CompareFileVersions(currentVersion, strings.fileVersion) > 0) return kUpdateNeeded;
    // Same or newer version: only the build signature can still tell a
    // different build, and an engine without one is never judged by it.
    if (strings.privateBuild.empty()) return kUpdateCannotJudge;
    // Without a signature the server file names its release by version
    // alone; comparing a signed engine with an empty text would call every
    // engine outdated and download the same release on every run.
    if (buildSignature.empty()) return kUpdateCurrent;
    return strings.privateBuild == buildSignature ? kUpdateCurrent : kUpdateNeeded;
}

UpdateCheckState DataUpdateState(const std::string& dataFilePath, const EntryCrcInventory& serverInventory) {
    if (serverInventory.items.empty()) return kUpdateCurrent;
    if (!FileExists(dataFilePath)) return kUpdateFileMissing;
    EntryCrcInventory local;
    if (!BuildCrcInventory(dataFilePath, local)) return kUpdateCannotJudge;
    return CrcInventoriesMatch(local, serverInventory) ? kUpdateCurrent : kUpdateNeeded;
}

}  // namespace nb

/*
 * Decides where updates go when the engine's folder cannot be written. Each needed file whose rule
 * is temporary is redirected into a fresh numbered _nb_update folder under a temporary parent. Any
 * needed file whose rule is abort stops the update. IsFolderWritable probes a folder by creating
 * and deleting a temporary file, and IsUniqueUpdateFolder recognises a folder that
 * CreateUniqueUpdateFolder could have made.
 */
#include "session/update_targets.h"

#include <windows.h>

#include "core/text/strings.h"
#include "sys/file_system.h"

namespace nb {

namespace {

const char kUniqueFolderStem[] = "_nb_update";
const int kMaxCounter = 10000;

}  // namespace

bool IsFolderWritable(const std::string& folder) {
    const DWORD attributes = ::GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    char probe[MAX_PATH + 1] = {};
    // With a zero unique number, GetTempFileNameA creates the file, proving a write works; the
    // file is deleted right after.
    if (::GetTempFileNameA(folder.c_str(), "QBTMP", 0, probe) == 0) return false;
    DeleteFileForced(probe);
    return true;
}

std::string CreateUniqueUpdateFolder(const std::string& parent) {
    for (int counter = 0; counter < kMaxCounter; ++counter) {
        const std::string path = Format("%s\\%s_%d", parent.c_str(), kUniqueFolderStem, counter);
        switch (CreateNewFolder(path)) {
            case NewFolderResult::Created: return path;
            case NewFolderResult::AlreadyExists: continue;
            case NewFolderResult::Failed: return std::string();
        }
    }
    return std::string();
}

bool IsUniqueUpdateFolder(const std::string& folder, const std::string& parent) {
    const std::string trimmed = TrimRightChars(folder, "\\");
    if (!EqualsNoCase(FolderPart(trimmed), TrimRightChars(parent, "\\"))) return false;
    const std::string name = FileNamePart(trimmed);
    const std::string stem = std::string(kUniqueFolderStem) + "_";
    // For example, "_nb_update_12" passes, while "_nb_update_" has nothing after the stem and
    // "_nb_update_1a" holds a non-digit, so both fail.
    if (name.size() <= stem.size() || !StartsWithNoCase(name, stem)) return false;
    return name.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

UpdateTargets TargetsForReadOnlyFolder(const UpdateTargetRequest& request, const std::string& tempParent) {
    UpdateTargets targets{request.engineTarget, request.dataTarget, false};
    // An abort rule on any needed file wins over every other rule.
    if ((request.engineNeeded && request.engineFailRule == kFailRuleAbort) ||
        (request.dataNeeded && request.dataFailRule == kFailRuleAbort)) {
        targets.aborted = true;
        return targets;
    }
    const bool engineMoves = request.engineNeeded && request.engineFailRule == kFailRuleTemporary;
    const bool dataMoves = request.dataNeeded && request.dataFailRule == kFailRuleTemporary;
    // Files under other rules keep their original targets.
    if (!engineMoves && !dataMoves) return targets;
    const std::string folder = CreateUniqueUpdateFolder(tempParent);
    // Without a fresh folder the original targets come back and the update is not marked aborted.
    if (folder.empty()) return targets;
    if (engineMoves) targets.engineTarget = folder + "\\" + FileNamePart(request.engineTarget);
    if (dataMoves) targets.dataTarget = folder + "\\" + FileNamePart(request.dataTarget);
    return targets;
}

}  // namespace nb

#include "engine/session_temp_folder.h"

#include <windows.h>

#include "core/text/strings.h"
#include "session/update_download.h"
#include "sys/file_search.h"
#include "sys/file_system.h"

namespace nb {

namespace {
const char kStem[] = "_qb_vq2_temp";
const int kMaxCounter = 10000;  // far beyond any real number of leftover folders

// The folders in `folder` whose names start with `stem` + "_"; links are
// left out, as nothing behind one is the engine's.
std::vector<std::string> FoldersNamed(const std::string& folder, const char* stem) {
    FileSearch search;
    search.SearchFolders(folder, std::string(stem) + "_*", false);
    std::vector<std::string> found;
    for (const FoundFile& entry : search.entries)
        if (!entry.IsLink()) found.push_back(entry.path);
    return found;
}

}  // namespace

std::string TempParentFolder(const std::string& tSwitchArgument) {
    const std::string system = TempFolderPath();
    if (tSwitchArgument.size() <= 4) return system;
    const std::string requested = TrimRightChars(tSwitchArgument.substr(3), "\\");
    if (requested.empty()) return system;
    CreateFolderPath(requested);
    return FolderExists(requested) ? requested : system;
}

std::string CreateSessionTempFolder(const std::string& parent, std::string* lastTried, FolderInUseLock& lock) {
    CreateFolderPath(parent);
    for (int counter = 0; counter < kMaxCounter; ++counter) {
        const std::string path = Format("%s\\%s_%d", parent.c_str(), kStem, counter);
        *lastTried = path;
        switch (CreateNewFolder(path)) {
            case NewFolderResult::Created:
                // Without the lock the session still runs; another run may
                // then take the folder for an abandoned one once it is idle.
                lock.Hold(path);
                return path;
            case NewFolderResult::AlreadyExists: continue;
            case NewFolderResult::Failed: return std::string();
        }
    }
    return std::string();
}

std::vector<std::string> RemoveAbandonedSessionFolders(const std::string& parent, const std::string& ownFolder,
                                                       const std::vector<std::string>& extractedNames) {
    std::vector<std::string> removed;
    const std::string own = TrimRightChars(ownFolder, "\\");
    for (const std::string& folder : FoldersNamed(TrimRightChars(parent, "\\"), kStem)) {
        if (EqualsNoCase(folder, own) || !IsFolderUnheld(folder)) continue;
        for (const std::string& name : extractedNames) DeleteFileForced(folder + "\\" + name);
        for (const std::string& download : FoldersNamed(folder, kDataDownloadFolderStem)) DeleteFolderTree(download);
        if (::RemoveDirectoryA(folder.c_str())) removed.push_back(folder);
    }
    return removed;
}

}  // namespace nb

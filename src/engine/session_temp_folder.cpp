#include "engine/session_temp_folder.h"

#include "core/text/strings.h"
#include "sys/file_system.h"

namespace nb {

namespace {
const char kStem[] = "_qb_vq2_temp";
const int kMaxCounter = 10000;  // far beyond any real number of leftover folders
}  // namespace

std::string TempParentFolder(const std::string& tSwitchArgument) {
    const std::string system = TempFolderPath();
    if (tSwitchArgument.size() <= 4) return system;
    const std::string requested = TrimRightChars(tSwitchArgument.substr(3), "\\");
    if (requested.empty()) return system;
    CreateFolderPath(requested);
    return FolderExists(requested) ? requested : system;
}

std::string CreateSessionTempFolder(const std::string& parent, std::string* lastTried) {
    CreateFolderPath(parent);
    for (int counter = 0; counter < kMaxCounter; ++counter) {
        const std::string path = Format("%s\\%s_%d", parent.c_str(), kStem, counter);
        *lastTried = path;
        switch (CreateNewFolder(path)) {
            case NewFolderResult::Created: return path;
            case NewFolderResult::AlreadyExists: continue;
            case NewFolderResult::Failed: return std::string();
        }
    }
    return std::string();
}

}  // namespace nb

/*
 * Looks up special-folder paths by shell number. The shell answers first; the table supplies a
 * registry location used when the shell fails or gives under three characters. Only numbers in the
 * table are known, which IsKnownSpecialFolder reports.
 */
#include "sys/special_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "sys/registry_engine.h"

namespace nb {

namespace {

// Root numbers handed to RegistryGetValue for the current user and the local machine.
constexpr int kCurrentUser = 2;
constexpr int kLocalMachine = 3;
const char kShellFoldersKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// Where the registry keeps the folder when the shell cannot tell.
struct SpecialFolder {
    int id;
    int root;
    const char* key;
    const char* valueName;
};

// Each shell number appears once. The two program-file folders are read from the CurrentVersion
// key, and all others from Shell Folders.
const SpecialFolder kFolders[] = {
    {kFolderStartMenuPrograms, kCurrentUser, kShellFoldersKey, "Programs"},
    {kFolderMyDocuments, kCurrentUser, kShellFoldersKey, "Personal"},
    {kFolderStartup, kCurrentUser, kShellFoldersKey, "Startup"},
    {kFolderStartMenu, kCurrentUser, kShellFoldersKey, "Start Menu"},
    {kFolderMyMusic, kCurrentUser, kShellFoldersKey, "My Music"},
    {kFolderMyVideos, kCurrentUser, kShellFoldersKey, "My Video"},
    {kFolderDesktop, kCurrentUser, kShellFoldersKey, "Desktop"},
    {kFolderFonts, kCurrentUser, kShellFoldersKey, "Fonts"},
    {kFolderStartMenuCommon, kLocalMachine, kShellFoldersKey, "Common Start Menu"},
    {kFolderStartMenuProgramsCommon, kLocalMachine, kShellFoldersKey, "Common Programs"},
    {kFolderStartupCommon, kLocalMachine, kShellFoldersKey, "Common Startup"},
    {kFolderDesktopCommon, kLocalMachine, kShellFoldersKey, "Common Desktop"},
    {kFolderApplicationData, kCurrentUser, kShellFoldersKey, "AppData"},
    {kFolderLocalApplicationData, kCurrentUser, kShellFoldersKey, "Local AppData"},
    {kFolderApplicationDataCommon, kLocalMachine, kShellFoldersKey, "Common AppData"},
    {kFolderProgramFiles, kLocalMachine, kCurrentVersionKey, "ProgramFilesDir"},
    {kFolderMyPictures, kCurrentUser, kShellFoldersKey, "My Pictures"},
    {kFolderCommonFiles, kLocalMachine, kCurrentVersionKey, "CommonFilesDir"},
    {kFolderCommonDocuments, kLocalMachine, kShellFoldersKey, "Common Documents"},
    {kFolderMyMusicCommon, kLocalMachine, kShellFoldersKey, "CommonMusic"},
    {kFolderMyPicturesCommon, kLocalMachine, kShellFoldersKey, "CommonPictures"},
    {kFolderMyVideosCommon, kLocalMachine, kShellFoldersKey, "CommonVideo"},
};

// A linear search over the table, returning null for a number it lacks.
const SpecialFolder* FindFolder(int folderId) {
    for (const SpecialFolder& folder : kFolders) {
        if (folder.id == folderId) return &folder;
    }
    return nullptr;
}

}  // namespace

bool IsKnownSpecialFolder(int folderId) { return FindFolder(folderId) != nullptr; }

std::string SpecialFolderPath(int folderId) {
    const SpecialFolder* folder = FindFolder(folderId);
    if (folder == nullptr) return std::string();
    // MAX_PATH + 1 zeroed characters leave room for the longest path the call writes.
    char buffer[MAX_PATH + 1] = {};
    std::string path;
    // FALSE leaves a missing folder uncreated.
    if (::SHGetSpecialFolderPathA(nullptr, buffer, folder->id, FALSE)) path = buffer;
    // Under three characters is not a usable path, since "C:\" is the shortest full one. The path
    // is cleared so a short shell answer is not returned if the registry read fails.
    if (path.size() < 3) {
        path.clear();
        RegistryGetValue(folder->root, folder->key, folder->valueName, true, path);
    }
    // The registry's answer must also reach three characters, or the result is empty.
    return path.size() < 3 ? std::string() : path;
}

}  // namespace nb

#include "sys/special_folders.h"

#include <windows.h>
#include <shlobj.h>

#include "sys/registry_engine.h"

namespace nb {

namespace {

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

const SpecialFolder kFolders[] = {
    {2, kCurrentUser, kShellFoldersKey, "Programs"},
    {5, kCurrentUser, kShellFoldersKey, "Personal"},
    {7, kCurrentUser, kShellFoldersKey, "Startup"},
    {11, kCurrentUser, kShellFoldersKey, "Start Menu"},
    {13, kCurrentUser, kShellFoldersKey, "My Music"},
    {14, kCurrentUser, kShellFoldersKey, "My Video"},
    {16, kCurrentUser, kShellFoldersKey, "Desktop"},
    {20, kCurrentUser, kShellFoldersKey, "Fonts"},
    {22, kLocalMachine, kShellFoldersKey, "Common Start Menu"},
    {23, kLocalMachine, kShellFoldersKey, "Common Programs"},
    {24, kLocalMachine, kShellFoldersKey, "Common Startup"},
    {25, kLocalMachine, kShellFoldersKey, "Common Desktop"},
    {26, kCurrentUser, kShellFoldersKey, "AppData"},
    {28, kCurrentUser, kShellFoldersKey, "Local AppData"},
    {35, kLocalMachine, kShellFoldersKey, "Common AppData"},
    {38, kLocalMachine, kCurrentVersionKey, "ProgramFilesDir"},
    {39, kCurrentUser, kShellFoldersKey, "My Pictures"},
    {43, kLocalMachine, kCurrentVersionKey, "CommonFilesDir"},
    {46, kLocalMachine, kShellFoldersKey, "Common Documents"},
    {53, kLocalMachine, kShellFoldersKey, "CommonMusic"},
    {54, kLocalMachine, kShellFoldersKey, "CommonPictures"},
    {55, kLocalMachine, kShellFoldersKey, "CommonVideo"},
};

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
    char buffer[MAX_PATH + 1] = {};
    std::string path;
    if (::SHGetSpecialFolderPathA(nullptr, buffer, folder->id, FALSE)) path = buffer;
    if (path.size() < 3) {
        path.clear();
        RegistryGetValue(folder->root, folder->key, folder->valueName, true, path);
    }
    return path.size() < 3 ? std::string() : path;
}

}  // namespace nb

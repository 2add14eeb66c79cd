#pragma once
// Files and folders as the engine needs them at start-up and clean-up.
#include <string>

namespace nb {

bool PathExists(const std::string& path);
bool FileExists(const std::string& path);    // exists and is not a folder
bool FolderExists(const std::string& path);

// Creates the folder and every missing parent. White space around the path is
// ignored; a path that is neither a drive path ("C:...") nor a network path
// ("\\server\share...") fails. Each prefix is tested through its attributes,
// never by making it the current folder. True when the folder exists afterwards.
bool CreateFolderPath(const std::string& path);

enum class NewFolderResult { Created, AlreadyExists, Failed };
// Creates exactly this folder (its parent must exist) and says whether this call
// made it, so a caller can tell its own new folder from one someone else made.
NewFolderResult CreateNewFolder(const std::string& path);

// Deletes a folder with everything in it. Links (reparse points) inside it are
// removed as links; what they point at is never entered or emptied.
bool DeleteFolderTree(const std::string& path);

bool SetNormalAttributes(const std::string& path);
bool DeleteFileForced(const std::string& path);  // clears read-only first

std::string ModuleFileName(void* module);  // nullptr: the running program
std::string SystemFolderPath();            // without a trailing backslash
std::string TempFolderPath();              // without trailing backslashes

}  // namespace nb

#pragma once
// The shell's special folders by their shell numbers (CSIDL values), with the
// registry's record of them when the shell has no answer.
#include <string>

namespace nb {

// True for the numbers scripts may ask for (Shell.GetFolder's list).
bool IsKnownSpecialFolder(int folderId);

// The folder's path, or "" when the number is unknown or neither the shell nor
// the registry gives a path of at least three characters.
std::string SpecialFolderPath(int folderId);

}  // namespace nb

#pragma once
// The process's current folder.
#include <string>

namespace nb {

// "" when the system cannot report it.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);

}  // namespace nb

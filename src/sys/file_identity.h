#pragma once
// Whether two paths name one file. Texts are no guide: a short 8.3 name, a
// different case, a hard link or a mapped drive all reach the same file, so
// the file system's own identity (volume serial number and file index) decides.
#include <string>

namespace nb {

// False when either path cannot be opened.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace nb

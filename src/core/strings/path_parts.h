#pragma once
// A path as four parts — drive, folder, file name, extension — split and
// joined the way the system's path splitter and builder do.
#include <cstddef>
#include <string>

namespace nb {

// The longest path a MAX_PATH (260) buffer holds together with its
// terminating NUL; anything longer is refused rather than cut.
constexpr std::size_t kMaxPathLength = 259;

struct PathParts {
    std::string drive;      // "C:" or ""
    std::string folder;     // "\Windows\System32\", with its leading and trailing separators
    std::string fileName;   // "kernel32", without the extension
    std::string extension;  // ".dll", with its dot
};

// Splits at the drive ("X:" when the second character is a colon), the last
// "\" or "/" (the folder ends there) and the last dot of the name.
PathParts SplitPathParts(const std::string& path);

// Joins the parts, adding the separators that are missing: the colon after
// the drive, the backslash after the folder, the dot before the extension.
std::string JoinPathParts(const PathParts& parts);

}  // namespace nb

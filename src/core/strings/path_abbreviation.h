#pragma once
// Long paths shortened for display: "C:\Program Files\...\file.exe".
#include <string>

namespace nb {

// Shortens `path` to at most `maxLength` characters by replacing folders at
// the end of its folder list with "...", keeping the root and the whole file
// name. The root of a network path is "\\server"; of every other path its
// first two characters (the drive "X:"), the rest starting after the third.
// Folders are dropped from the last on until the text fits; when none fits,
// the result is root + "\...\" + file name. The path comes back unchanged
// when it already fits, when the rest holds no folder (a bare name, a server
// alone), or when the shortest form would not be shorter than the path itself.
std::string AbbreviatePath(const std::string& path, long long maxLength);

}  // namespace nb

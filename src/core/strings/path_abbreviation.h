#pragma once
// Long paths shortened for display: "C:\Program Files\...\file.exe".
#include <string>

namespace nb {

// Shortens `path` to at most `maxLength` characters by replacing folders at
// the end of its folder list with "...", keeping the root (a drive "X:" or
// "\\server") and the whole file name. Folders are dropped from the last on
// until the text fits; when none fits, the result is root + "\...\" + file
// name. The path comes back unchanged when it already fits, when it has no
// root followed by a folder (a relative path, a bare name, a server alone),
// or when the shortest form would not be shorter than the path itself — a
// path is never cut into a different one.
std::string AbbreviatePath(const std::string& path, long long maxLength);

}  // namespace nb

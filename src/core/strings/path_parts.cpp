/*
 * Splits a path text into its drive, folder, file name and extension, and joins such parts back,
 * adding the colon, backslash or dot a part lacks. Splitting "C:\a\b.txt" and joining the parts
 * gives back "C:\a\b.txt".
 */
#include "core/strings/path_parts.h"

namespace nb {

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

PathParts SplitPathParts(const std::string& path) {
    PathParts parts;
    size_t start = 0;
    // Any character before the colon counts as the drive, not only a letter.
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        start = 2;
    }
    const size_t lastSeparator = path.find_last_of("\\/");
    size_t nameStart = start;
    if (lastSeparator != std::string::npos && lastSeparator >= start) {
        parts.folder = path.substr(start, lastSeparator + 1 - start);
        nameStart = lastSeparator + 1;
    }
    const std::string name = path.substr(nameStart);
    // The dot is looked for only in the name, so "C:\a.b\c" has no extension; "x.tar.gz" gives
    // "x.tar" and ".gz", ".profile" gives an empty name and ".profile".
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        parts.fileName = name;
    } else {
        parts.fileName = name.substr(0, dot);
        parts.extension = name.substr(dot);
    }
    return parts;
}

std::string JoinPathParts(const PathParts& parts) {
    std::string path = parts.drive;
    // A drive given as "C" gets its colon here.
    if (!path.empty() && path.back() != ':') path += ':';
    path += parts.folder;
    if (!parts.folder.empty() && !IsSeparator(parts.folder.back())) path += '\\';
    path += parts.fileName;
    if (!parts.extension.empty() && parts.extension[0] != '.') path += '.';
    path += parts.extension;
    return path;
}

}  // namespace nb

#include "core/strings/path_abbreviation.h"

namespace nb {

namespace {

const char kEllipsis[] = "\\...\\";

bool Fits(const std::string& text, long long maxLength) {
    return static_cast<long long>(text.size()) <= maxLength;
}

// The root and the rest after the root's separator; false only for a server
// name with nothing after it. Every path that is not a network path has its
// first two characters as the root ("C:" of "C:\...") and its rest after the
// third, whether or not that third character is a separator.
bool SplitRoot(const std::string& path, std::string* root, std::string* rest) {
    if (path.compare(0, 2, "\\\\") == 0) {
        const size_t serverEnd = path.find('\\', 2);
        if (serverEnd == std::string::npos) return false;
        *root = path.substr(0, serverEnd);
        *rest = path.substr(serverEnd + 1);
        return true;
    }
    *root = path.substr(0, 2);
    *rest = path.size() > 3 ? path.substr(3) : std::string();
    return true;
}

}  // namespace

std::string AbbreviatePath(const std::string& path, long long maxLength) {
    if (Fits(path, maxLength)) return path;
    std::string root, rest;
    if (!SplitRoot(path, &root, &rest)) return path;
    const size_t lastSeparator = rest.rfind('\\');
    if (lastSeparator == std::string::npos) return path;
    std::string folders = rest.substr(0, lastSeparator);
    const std::string fileName = rest.substr(lastSeparator + 1);

    const std::string shortest = root + kEllipsis + fileName;
    const std::string fallback = shortest.size() < path.size() ? shortest : path;
    if (static_cast<long long>(fileName.size() + root.size() + 5) >= maxLength) return fallback;
    for (size_t cut = folders.rfind('\\'); cut != std::string::npos; cut = folders.rfind('\\')) {
        folders.erase(cut);
        const std::string candidate = root + "\\" + folders + kEllipsis + fileName;
        if (Fits(candidate, maxLength)) return candidate;
    }
    // Not even the first folder alone fits (a single folder with "..." added is
    // longer than the path itself).
    return fallback;
}

}  // namespace nb

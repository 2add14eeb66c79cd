/*
 * Reduces a drive argument to its root text with one trailing backslash and converts byte counts
 * to megabytes by integer division, so sizes are truncated, never rounded up.
 */
#include "core/system/drive_text.h"

#include <cctype>

namespace nb {

namespace {

constexpr std::uint64_t kMegabyte = 1u << 20;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "\\server\share" of a network path, without the trailing separator.
std::string NetworkRoot(const std::string& path) {
    // The scan starts after the two leading separators; the first pass stops at the end of the
    // server and steps over its separator, the second stops at the end of the share:
    // "\\srv\share\dir" gives "\\srv\share".
    size_t end = 2;
    for (int part = 0; part < 2; ++part) {
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        if (part == 0 && end < path.size()) ++end;
    }
    return path.substr(0, end);
}

}  // namespace

std::string NormalizeDriveRoot(const std::string& drive) {
    const bool letter = !drive.empty() && std::isalpha(static_cast<unsigned char>(drive[0]));
    // Only the letter is kept, in its own case: "c" gives "c:\".
    if (letter && (drive.size() == 1 || drive[1] == ':')) return drive.substr(0, 1) + ":\\";
    // A lone "\\" is not a network path here; its separators are trimmed below and it becomes "\".
    std::string root = drive.size() > 2 && IsSeparator(drive[0]) && IsSeparator(drive[1]) ? NetworkRoot(drive) : drive;
    while (!root.empty() && IsSeparator(root.back())) root.pop_back();
    return root + "\\";
}

double MegabytesWithOneDecimal(std::uint64_t bytes) {
    const std::uint64_t whole = bytes / kMegabyte;
    // Tenths come from the remainder in integers, so no floating rounding can push 1.59 MB up to
    // 1.6; the remainder times 10 stays far inside 64 bits.
    const std::uint64_t tenth = ((bytes % kMegabyte) * 10) / kMegabyte;
    return static_cast<double>(whole * 10 + tenth) / 10.0;
}

double WholeMegabytes(std::uint64_t bytes) { return static_cast<double>(bytes / kMegabyte); }

}  // namespace nb

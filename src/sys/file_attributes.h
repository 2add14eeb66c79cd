#pragma once
// A file's or folder's attribute bits and times, and changes to its bits and
// its compression.
#include <windows.h>

#include <string>

namespace nb {

struct DirectoryEntryInfo {
    DWORD attributes = 0;
    SYSTEMTIME created = {};   // local time
    SYSTEMTIME accessed = {};
    SYSTEMTIME written = {};
};

// Read from the path's entry in its folder listing; false when there is none.
bool ReadDirectoryEntry(const std::string& path, DirectoryEntryInfo& info);

// The bits a script may set: read-only, hidden, system, archive, temporary, normal.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_NORMAL;

// INVALID_FILE_ATTRIBUTES when the path is missing.
DWORD ReadAttributes(const std::string& path);
bool WriteAttributes(const std::string& path, DWORD attributes);

// Asks the file system to compress (default method) or decompress the file or
// folder; false when it refuses or the path cannot be opened.
bool SetCompression(const std::string& path, bool compress);

}  // namespace nb

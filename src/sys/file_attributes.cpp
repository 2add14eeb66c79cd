/*
 * Reads and changes the attribute bits, times and compression of files and folders through direct
 * system calls.
 */
#include "sys/file_attributes.h"

#include <winioctl.h>

#include "sys/handle.h"

namespace nb {

namespace {

// Converts a stored UTC time to local time; if either conversion fails, the result stays all zero.
SYSTEMTIME LocalTime(const FILETIME& universal) {
    FILETIME local = {};
    SYSTEMTIME time = {};
    if (::FileTimeToLocalFileTime(&universal, &local)) ::FileTimeToSystemTime(&local, &time);
    return time;
}

}  // namespace

bool ReadDirectoryEntry(const std::string& path, DirectoryEntryInfo& info) {
    WIN32_FIND_DATAA entry;
    // The path goes to FindFirstFileA, so a wildcard in it takes the first match.
    unique_hfind find(::FindFirstFileA(path.c_str(), &entry));
    if (!find) return false;
    info.attributes = entry.dwFileAttributes;
    info.created = LocalTime(entry.ftCreationTime);
    info.accessed = LocalTime(entry.ftLastAccessTime);
    info.written = LocalTime(entry.ftLastWriteTime);
    return true;
}

DWORD ReadAttributes(const std::string& path) { return ::GetFileAttributesA(path.c_str()); }

bool WriteAttributes(const std::string& path, DWORD attributes) {
    return ::SetFileAttributesA(path.c_str(), attributes) != 0;
}

bool SetCompression(const std::string& path, bool compress) {
    // Backup semantics let the same call open a folder.
    unique_hfile file(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return false;
    // FSCTL_SET_COMPRESSION takes a single USHORT format: the default format to compress, none to
    // decompress.
    USHORT format = compress ? COMPRESSION_FORMAT_DEFAULT : COMPRESSION_FORMAT_NONE;
    DWORD returned = 0;
    return ::DeviceIoControl(file.get(), FSCTL_SET_COMPRESSION, &format, sizeof format, nullptr, 0, &returned,
                             nullptr) != 0;
}

}  // namespace nb

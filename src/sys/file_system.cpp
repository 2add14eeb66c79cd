/*
 * Wraps Win32 file calls for existence tests, folder creation and removal, forced deletion, and
 * the lookup of a few system paths. The existence tests read attributes with GetFileAttributesA,
 * and the larger routines build on them. CreateFolderPath walks the path prefix by prefix, while
 * DeleteFolderTree recurses depth first and clears attributes before each removal.
 */
#include "sys/file_system.h"

#include <windows.h>

#include <vector>

#include "core/text/strings.h"
#include "sys/handle.h"

namespace nb {

namespace {
// INVALID_FILE_ATTRIBUTES covers both a missing path and one whose attributes cannot be read, so
// each test below treats them alike.
DWORD Attributes(const std::string& path) { return ::GetFileAttributesA(path.c_str()); }
}  // namespace

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool FileExists(const std::string& path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolderPath(const std::string& path) {
    // Separators of either kind are trimmed, so "C:\a\b\" becomes "C:\a\b".
    const std::string folder = TrimRightChars(Trim(path), "\\/");
    // Only a drive path or a network path names one place; a relative path
    // would be made wherever the current folder happens to be.
    const bool drivePath = folder.size() >= 2 && folder[1] == ':';
    const bool networkPath = folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\';
    if (!drivePath && !networkPath) return false;
    if (FolderExists(folder)) return true;
    // Walk the prefixes at each separator; a drive ("C:") or the "\\server\share"
    // part of a UNC path is never created.
    size_t start = 0;
    if (networkPath) {
        // In "\\srv\share\a", the server name ends at index 5 and start lands on the backslash
        // after "share", at index 11. With nothing beyond the share, start is npos and only
        // existence is reported.
        size_t server = folder.find('\\', 2);
        start = server == std::string::npos ? folder.size() : folder.find('\\', server + 1);
        if (start == std::string::npos) return FolderExists(folder);
    }
    // For a drive path, start is 0, so the first prefix is "C:", which is skipped. Each later
    // separator yields a longer prefix, and the final pass with npos takes the whole path.
    for (size_t pos = folder.find_first_of("\\/", start + 1); ; pos = folder.find_first_of("\\/", pos + 1)) {
        const std::string prefix = folder.substr(0, pos);
        const bool isDrive = prefix.size() == 2 && prefix[1] == ':';
        // The result of CreateDirectoryA is ignored, and only the final FolderExists decides
        // success, so a folder made by someone else in the meantime still counts.
        if (!prefix.empty() && !isDrive && !FolderExists(prefix)) ::CreateDirectoryA(prefix.c_str(), nullptr);
        if (pos == std::string::npos) break;
    }
    return FolderExists(folder);
}

NewFolderResult CreateNewFolder(const std::string& path) {
    if (::CreateDirectoryA(path.c_str(), nullptr)) return NewFolderResult::Created;
    return ::GetLastError() == ERROR_ALREADY_EXISTS ? NewFolderResult::AlreadyExists : NewFolderResult::Failed;
}

bool SetNormalAttributes(const std::string& path) {
    return ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
}

bool DeleteFileForced(const std::string& path) {
    // The result is ignored, since DeleteFileA alone decides success.
    SetNormalAttributes(path);
    return ::DeleteFileA(path.c_str()) != 0;
}

bool DeleteFolderTree(const std::string& path) {
    const std::string folder = TrimRightChars(path, "\\");
    WIN32_FIND_DATAA entry;
    unique_hfind find(::FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (find) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = folder + "\\" + name;
            const bool isFolder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            const bool isLink = entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if (isFolder && !isLink) {
                // A child that fails to delete does not stop the walk. The failure shows only when
                // the parent cannot be removed at the end.
                DeleteFolderTree(child);
            } else if (isFolder) {
                SetNormalAttributes(child);
                ::RemoveDirectoryA(child.c_str());
            } else {
                DeleteFileForced(child);
            }
        } while (::FindNextFileA(find.get(), &entry));
    }
    // The enumeration handle is released here rather than at the end of the scope, so the folder
    // is no longer being listed when RemoveDirectoryA runs.
    find.reset();
    SetNormalAttributes(folder);
    return ::RemoveDirectoryA(folder.c_str()) != 0;
}

std::string ModuleFileName(void* module) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameA(static_cast<HMODULE>(module), buffer.data(),
                                            static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::string();
        // A length equal to the buffer size means the name was cut short, so the buffer doubles
        // and the call is repeated.
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

std::string SystemFolderPath() {
    char buffer[MAX_PATH + 1] = {};
    UINT length = ::GetSystemDirectoryA(buffer, MAX_PATH);
    // A length above MAX_PATH is the size the path would need, so it is treated as a failure.
    return length == 0 || length > MAX_PATH ? std::string() : TrimRightChars(buffer, "\\");
}

std::string TempFolderPath() {
    char buffer[MAX_PATH + 1] = {};
    DWORD length = ::GetTempPathA(MAX_PATH, buffer);
    return length == 0 || length > MAX_PATH ? std::string() : TrimRightChars(buffer, "\\");
}

}  // namespace nb

/*
 * Opens folders as handles, either to mark them in use or to test whether any process holds them
 * open. Hold keeps one handle in handle_ with a share mode that leaves out FILE_SHARE_DELETE.
 * IsFolderUnheld asks for DELETE access, which fails while such a handle is open.
 */
#include "sys/folder_lock.h"

#include <windows.h>

#include "sys/handle.h"

namespace nb {

namespace {

HANDLE OpenFolder(const std::string& path, DWORD access, DWORD share) {
    // A folder opens as a file only with backup semantics.
    return ::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool FolderInUseLock::Hold(const std::string& path) {
    // Any earlier handle is dropped first, so one lock holds at most one folder.
    Release();
    HANDLE folder = OpenFolder(path, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (folder == INVALID_HANDLE_VALUE) return false;
    handle_ = folder;
    return true;
}

void FolderInUseLock::Release() {
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

bool IsFolderUnheld(const std::string& path) {
    unique_hfile folder(OpenFolder(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
    return static_cast<bool>(folder);
}

}  // namespace nb

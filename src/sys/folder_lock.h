#pragma once
// A folder marked as in use by the process that holds it open. Other
// processes can neither delete nor rename it then, and a folder nobody holds
// belongs to no running process, however its owner ended.
#include <string>

namespace nb {

class FolderInUseLock {
public:
    FolderInUseLock() = default;
    ~FolderInUseLock() { Release(); }
    FolderInUseLock(const FolderInUseLock&) = delete;
    FolderInUseLock& operator=(const FolderInUseLock&) = delete;

    // Opens the folder without sharing its deletion; false when it cannot.
    bool Hold(const std::string& path);
    void Release();
    bool Held() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

// True when the folder exists and no process holds it: it can be opened for
// deletion.
bool IsFolderUnheld(const std::string& path);

}  // namespace nb

#include "sys/staged_file.h"

#include "core/text/strings.h"

namespace nb {

StagedFile::~StagedFile() {
    if (temporary_.empty()) return;
    file_.reset();
    ::DeleteFileA(temporary_.c_str());
}

bool StagedFile::Create(const std::string& target, bool targetAbsent) {
    target_ = target;
    if (targetAbsent) {
        // An exclusive create: a file someone made since the look-up is never
        // written over; it takes the staged way below instead.
        file_.reset(::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (file_) {
            temporary_ = target;
            inPlace_ = true;
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    const std::string folder = FolderPart(target);
    // A short name keeps the temporary path within reach of a target whose
    // own path is close to the length limit.
    const unsigned seed = (::GetCurrentProcessId() << 16) ^ ::GetTickCount();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = Format("%s\\~nb%04x.tmp", folder.c_str(), (seed + attempt) & 0xFFFF);
        file_.reset(::CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (file_) {
            temporary_ = candidate;
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool StagedFile::Commit() {
    if (!file_) return false;
    file_.reset();
    if (inPlace_) {
        temporary_.clear();
        return true;
    }
    // Most targets are new or plain files that the replace takes as they are;
    // asking about the target first would cost every file a look-up.
    if (!::MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD targetAttributes = ::GetFileAttributesA(target_.c_str());
        if (targetAttributes == INVALID_FILE_ATTRIBUTES || (targetAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !::SetFileAttributesA(target_.c_str(), FILE_ATTRIBUTE_NORMAL))
            return false;
        if (!::MoveFileExA(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            ::SetFileAttributesA(target_.c_str(), targetAttributes);
            return false;
        }
    }
    temporary_.clear();
    return true;
}

}  // namespace nb

#include "sys/file_rename.h"

#include <windows.h>

#include "sys/file_system.h"

namespace nb {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return ::CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

int ResultOfError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return kRenameSourceMissing;
    case ERROR_ACCESS_DENIED: return kRenameInvalidDestination;
    case ERROR_INVALID_NAME: return kRenameInvalidName;
    default: return kRenameFailed;
    }
}

}  // namespace

int RenamePath(const std::string& source, const std::string& destination) {
    if (source == destination) return kRenameDone;
    const bool caseOnly = EqualIgnoringCase(source, destination);
    if (!PathExists(source)) return kRenameSourceMissing;
    if (!caseOnly && PathExists(destination)) return kRenameDestinationExists;
    if (::MoveFileA(source.c_str(), destination.c_str())) return kRenameDone;
    return ResultOfError(::GetLastError());
}

}  // namespace nb

/*
 * Renames a file or folder with MoveFileA and turns the outcome into a RenameResult, which
 * RenameCode then maps to the codes of one action. RenamePath tests its cases in a fixed order:
 * identical texts succeed at once, a missing source is reported before anything moves, a change of
 * letter case only goes through RenameCaseOnly, and any other existing destination is refused
 * before MoveFileA runs. ResultOfError turns Win32 error numbers into results.
 */
#include "sys/file_rename.h"

#include <windows.h>

#include <string>

#include "sys/file_system.h"

namespace nb {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    // The -1 lengths tell CompareStringA that both texts end at their terminating zero.
    return ::CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// ERROR_ACCESS_DENIED counts as an invalid destination, and any error not listed here becomes
// kRenameFailed.
int ResultOfError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return kRenameSourceMissing;
    case ERROR_ACCESS_DENIED: return kRenameInvalidDestination;
    case ERROR_INVALID_NAME: return kRenameInvalidName;
    default: return kRenameFailed;
    }
}

// Some file systems take a rename onto the same entry as already done and
// keep the old letters, so a change of case goes through a free name beside it.
bool RenameCaseOnly(const std::string& source, const std::string& destination, DWORD& error) {
    // The interim name is the source plus the process id and the attempt number, as in
    // "a.txt.nbcase1234_0". Taken names are skipped, and at most 100 are tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string interim =
            source + ".nbcase" + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(attempt);
        if (PathExists(interim)) continue;
        // When the first move fails, the loop ends and its error is read after the loop.
        if (!::MoveFileA(source.c_str(), interim.c_str())) break;
        if (::MoveFileA(interim.c_str(), destination.c_str())) return true;
        // The error is saved before the move back, because that move would overwrite it. Moving
        // back restores the source under its old name.
        error = ::GetLastError();
        ::MoveFileA(interim.c_str(), source.c_str());
        return false;
    }
    error = ::GetLastError();
    return false;
}

}  // namespace

int RenamePath(const std::string& source, const std::string& destination) {
    if (source == destination) return kRenameDone;
    const bool caseOnly = EqualIgnoringCase(source, destination);
    if (!PathExists(source)) return kRenameSourceMissing;
    if (caseOnly) {
        DWORD error = ERROR_SUCCESS;
        return RenameCaseOnly(source, destination, error) ? kRenameDone : ResultOfError(error);
    }
    // Only a rename that changes more than letter case is refused when the destination exists.
    if (PathExists(destination)) return kRenameDestinationExists;
    if (::MoveFileA(source.c_str(), destination.c_str())) return kRenameDone;
    return ResultOfError(::GetLastError());
}

// Any result not listed here, kRenameFailed included, maps to codes.unknown.
int RenameCode(int result, const RenameCodes& codes) {
    switch (result) {
    case kRenameDone: return 0;
    case kRenameInvalidDestination: return codes.invalidDestination;
    case kRenameSourceMissing: return codes.sourceMissing;
    case kRenameInvalidName: return codes.invalidName;
    case kRenameDestinationExists: return codes.destinationExists;
    default: return codes.unknown;
    }
}

}  // namespace nb

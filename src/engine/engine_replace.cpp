/*
 * Puts a new engine file in the place of one that may still be in use, and deletes a file once its
 * holder lets go of it. Both loops retry only while the error is a sharing violation or access
 * denied, sleeping 200 ms between tries until the time limit has passed. Any other error returns
 * at once.
 */
#include "engine/engine_replace.h"

#include <windows.h>

#include "session/update_steps.h"
#include "sys/file_system.h"

namespace nb {

namespace {

const DWORD kRetryDelayMs = 200;

// What a file that is open or running answers: the old engine has not let
// go of its program yet.
bool IsInUse(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

// A failed call that left no error number would return 0, which callers read as success, so a
// generic failure number is returned instead.
DWORD LastErrorOrGeneric() {
    const DWORD error = ::GetLastError();
    return error != 0 ? error : ERROR_GEN_FAILURE;
}

}  // namespace

unsigned long ReplaceEngineFile(const std::string& source, const std::string& target, unsigned long limitMs) {
    const std::string staging = target + kEngineCopySuffix;
    if (!::CopyFileA(source.c_str(), staging.c_str(), FALSE)) {
        const DWORD error = LastErrorOrGeneric();
        DeleteFileForced(staging);
        return error;
    }
    ReachUpdateStep(kStepEngineCopyStaged);
    // The unsigned subtraction below still gives the elapsed time across a tick-count wrap: a
    // start of 0xFFFFFF00 and a later count of 0x100 give 0x200, which is 512 ms.
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::MoveFileExA(staging.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return 0;
        const DWORD error = LastErrorOrGeneric();
        // The staged copy is deleted before giving up, so a failed hand-over leaves only the old
        // file.
        if (!IsInUse(error) || ::GetTickCount() - start >= limitMs) {
            DeleteFileForced(staging);
            return error;
        }
        ::Sleep(kRetryDelayMs);
    }
}

unsigned long DeleteReleasedFile(const std::string& path, unsigned long limitMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (DeleteFileForced(path)) return 0;
        const DWORD error = LastErrorOrGeneric();
        if (!IsInUse(error) || ::GetTickCount() - start >= limitMs) return error;
        ::Sleep(kRetryDelayMs);
    }
}

}  // namespace nb

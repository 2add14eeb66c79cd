/*
 * Creates and removes system restore points through the restore client library, reporting the
 * service's status and the new sequence number in the SystemRestore fields. Each call looks up its
 * entry point by name, trying the ANSI export first and the plain one second. When neither is
 * found, the call sets status to ERROR_SERVICE_DISABLED and returns false. Descriptions are cut to
 * fit the fixed record before they are copied in.
 */
#include "sys/system_restore.h"

#include <windows.h>

#include <cstring>

#include "sys/handle.h"

namespace nb {

namespace {

constexpr size_t kDescriptionLength = 64;  // MAX_DESC in the client library's record
constexpr size_t kDescriptionKept = 62;

#pragma pack(push, 1)
// Byte-packed so the layout matches the record the library reads: two DWORDs, a 64-bit sequence
// and the description buffer.
struct RestorePointInfoA {
    DWORD eventType;
    DWORD restorePointType;
    INT64 sequenceNumber;
    CHAR description[kDescriptionLength];
};
struct StateManagerStatus {
    DWORD status;
    INT64 sequenceNumber;
};
#pragma pack(pop)

using SetRestorePointFunction = BOOL(WINAPI*)(RestorePointInfoA*, StateManagerStatus*);
using RemoveRestorePointFunction = DWORD(WINAPI*)(DWORD);

unique_hmodule LoadRestoreClient() { return unique_hmodule(::LoadLibraryA("srclient.dll")); }

template <typename Function>
Function FindFunction(HMODULE library, const char* name, const char* fallback) {
    // A null library gives a null function, which callers read as no service.
    FARPROC found = library ? ::GetProcAddress(library, name) : nullptr;
    if (!found && library) found = ::GetProcAddress(library, fallback);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// Wine's restore client exports the removal only as an unimplemented stub,
// which ends the process when called; there the removal is reported as having
// no service.
bool RemovalIsStubbed() {
    HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

// 62 characters plus the NUL copied after them fill 63 of the 64 bytes, so the record's text
// always ends inside the buffer.
std::string RestorePointDescription(const std::string& description) { return description.substr(0, kDescriptionKept); }

bool SystemRestore::IsAvailable() const {
    unique_hmodule library = LoadRestoreClient();
    return FindFunction<SetRestorePointFunction>(library.get(), "SRSetRestorePointA", "SRSetRestorePoint") != nullptr;
}

bool SystemRestore::SetRestorePoint(int eventType, int restorePointType, std::int64_t sequence,
                                       const std::string& description) {
    unique_hmodule library = LoadRestoreClient();
    auto setPoint = FindFunction<SetRestorePointFunction>(library.get(), "SRSetRestorePointA", "SRSetRestorePoint");
    if (!setPoint) {
        status = ERROR_SERVICE_DISABLED;
        return false;
    }
    RestorePointInfoA info{};
    info.eventType = static_cast<DWORD>(eventType);
    info.restorePointType = static_cast<DWORD>(restorePointType);
    info.sequenceNumber = sequence;
    const std::string kept = RestorePointDescription(description);
    // The copy includes the NUL; info was zeroed, so any byte after it stays zero.
    std::memcpy(info.description, kept.c_str(), kept.size() + 1);
    StateManagerStatus result{};
    const bool ok = setPoint(&info, &result) != FALSE;
    // Status and sequence are taken from the reply whether or not the call succeeded.
    status = result.status;
    sequenceNumber = result.sequenceNumber;
    return ok;
}

bool SystemRestore::RemoveRestorePoint(std::int64_t sequence) {
    unique_hmodule library = LoadRestoreClient();
    auto removePoint =
        FindFunction<RemoveRestorePointFunction>(library.get(), "SRRemoveRestorePointA", "SRRemoveRestorePoint");
    if (!removePoint || RemovalIsStubbed()) {
        status = ERROR_SERVICE_DISABLED;
        return false;
    }
    // The sequence is narrowed to 32 bits, the width the removal function takes; its return value
    // is the status itself.
    status = removePoint(static_cast<DWORD>(sequence));
    return status == ERROR_SUCCESS;
}

}  // namespace nb

#pragma once
// Whether the operating system guards a file against replacement (system file
// protection through Sfc.dll).
#include <string>

namespace nb {

enum class FileProtection {
    NotProtected,
    Protected,
    // The path does not fit the check's 260-character buffer, so nothing can
    // be said about it; callers treat it as guarded.
    Unknown,
};

// Without Sfc.dll or its SfcIsFileProtected (older systems, some emulators)
// there is no protection to respect: NotProtected.
FileProtection SystemFileProtection(const std::string& path);

}  // namespace nb

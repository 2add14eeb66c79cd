/*
 * Asks the system's file protection whether a path is guarded. It loads SfcIsFileProtected from
 * sfc.dll in the system folder at run time and passes it the path converted to wide characters.
 */
#include "sys/file_protection.h"

#include <windows.h>

#include "sys/file_system.h"
#include "sys/handle.h"

namespace nb {

namespace {

constexpr int kCheckBufferLength = MAX_PATH;  // wide characters, terminator included

using SfcIsFileProtectedFunction = BOOL(WINAPI*)(HANDLE, LPCWSTR);

}  // namespace

FileProtection SystemFileProtection(const std::string& path) {
    wchar_t wide[kCheckBufferLength] = {};
    // With -1 the length counts the terminator, so a path fits only with at most 259 characters. A
    // longer path, or a failed conversion, gives Unknown before the library is loaded.
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (needed <= 0 || needed > kCheckBufferLength) return FileProtection::Unknown;
    if (::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, kCheckBufferLength) != needed)
        return FileProtection::Unknown;

    const std::string system = SystemFolderPath();
    if (system.empty()) return FileProtection::NotProtected;
    unique_hmodule library(::LoadLibraryA((system + "\\sfc.dll").c_str()));
    if (!library) return FileProtection::NotProtected;
    auto isProtected = reinterpret_cast<SfcIsFileProtectedFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "SfcIsFileProtected")));
    if (!isProtected) return FileProtection::NotProtected;
    return isProtected(nullptr, wide) ? FileProtection::Protected : FileProtection::NotProtected;
}

}  // namespace nb

/*
 * Loads a named library with a search order chosen by whether the name contains a folder, retrying
 * with older flags on systems that reject the newer ones.
 */
#include "sys/library_load.h"

#include <windows.h>

namespace nb {

namespace {

// A backslash, slash or colon, as after a drive letter, counts as a folder.
bool HasFolder(const std::string& path) { return path.find_first_of("\\/:") != std::string::npos; }

std::string FullPath(const std::string& path) {
    char buffer[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof(buffer), buffer, nullptr);
    // When the full path cannot be built or would not fit, the path is used as given.
    return length > 0 && length < sizeof(buffer) ? std::string(buffer, length) : path;
}

}  // namespace

unique_hmodule LoadForeignLibrary(const std::string& path) {
    if (path.empty()) return unique_hmodule();
    const bool hasFolder = HasFolder(path);
    const std::string target = hasFolder ? FullPath(path) : path;
    const DWORD flags = hasFolder ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                                  : LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
    unique_hmodule module(::LoadLibraryExA(target.c_str(), nullptr, flags));
    // Without the search flags (before the 2011 loader update) the call is refused as invalid.
    if (!module && ::GetLastError() == ERROR_INVALID_PARAMETER)
        module.reset(::LoadLibraryExA(target.c_str(), nullptr, hasFolder ? LOAD_WITH_ALTERED_SEARCH_PATH : 0));
    return module;
}

}  // namespace nb

#include "sys/current_folder.h"

#include <windows.h>

#include <vector>

namespace nb {

std::string CurrentFolder() {
    // The size is asked first; another thread of a plug-in could change the
    // folder between the calls, so a too-small buffer is retried.
    DWORD needed = ::GetCurrentDirectoryA(0, nullptr);
    for (int attempt = 0; needed != 0 && attempt < 3; ++attempt) {
        std::vector<char> buffer(needed + 1);
        const DWORD length = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) break;
        if (length < buffer.size()) return std::string(buffer.data(), length);
        needed = length;
    }
    return std::string();
}

bool SetCurrentFolder(const std::string& path) { return ::SetCurrentDirectoryA(path.c_str()) != 0; }

}  // namespace nb

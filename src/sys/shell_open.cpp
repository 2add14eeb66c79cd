#include "sys/shell_open.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "sys/com_apartment.h"

namespace nb {

long long ShellOpen(HWND owner, const char* verb, const std::string& target, const std::string& parameters,
                    const std::string& folder, int showMode) {
    ComApartment apartment;  // the shell may hand the request to an extension it reaches by COM
    HINSTANCE result = ::ShellExecuteA(owner, verb, target.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                                       folder.empty() ? nullptr : folder.c_str(), showMode);
    return static_cast<long long>(reinterpret_cast<std::intptr_t>(result));
}

}  // namespace nb

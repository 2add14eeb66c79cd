/*
 * Asks the system for a planned restart, marked as caused by an application's installation, after
 * first enabling the shutdown privilege in the process token when running on NT.
 */
#include "sys/system_restart.h"

#include <windows.h>

#include "sys/handle.h"

namespace nb {

namespace {

// Without the privilege the request is refused; a failure here shows there.
void EnableShutdownPrivilege() {
    unique_handle token;
    // Adjusting the privilege needs TOKEN_ADJUST_PRIVILEGES, and reading it back needs
    // TOKEN_QUERY; if the open or the lookup fails, the token is left as it was.
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.put())) return;
    TOKEN_PRIVILEGES privileges{};
    if (!::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid)) return;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    ::AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace

bool RequestSystemRestart(bool nt) {
    if (nt) EnableShutdownPrivilege();
    return ::ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION |
                                           SHTDN_REASON_FLAG_PLANNED) != FALSE;
}

}  // namespace nb

/*
 * Wraps the platform's delayed file moves and the machine-wide RunOnce registry key; each call
 * stands alone and reports success as a bool or a RunOnceResult code.
 */
#include "sys/reboot_operations.h"

#include <windows.h>

#include "core/cmdline/program_command_line.h"
#include "sys/handle.h"

namespace nb {

const char kRunOnceKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

bool RebootOperations::MoveOnReboot(const std::string& source, const std::string& target) {
    return ::MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != 0;
}

bool RebootOperations::DeleteOnReboot(const std::string& path) {
    // A null target turns the delayed move into a delete.
    return ::MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != 0;
}

int RebootOperations::RunOnce(const std::string& valueName, const std::string& command, const std::string& arguments) {
    unique_hkey key;
    // The key is created when missing; writing under the local machine key needs administrative
    // rights.
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunOnceKey, 0, nullptr, 0, KEY_WRITE, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return kRunOnceKeyFailed;
    const std::string data = ProgramCommandLine(command, arguments);
    // The size counts the terminating zero, as REG_SZ data should.
    if (::RegSetValueExA(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                         static_cast<DWORD>(data.size() + 1)) != ERROR_SUCCESS)
        return kRunOnceValueFailed;
    return kRunOnceWritten;
}

}  // namespace nb

#pragma once
// File operations the system carries out at the next restart, and commands it
// runs once at the next logon.
#include <string>

namespace nb {

class RebootOperations {
public:
    enum RunOnceResult { kRunOnceWritten = 0, kRunOnceKeyFailed = 1, kRunOnceValueFailed = 2 };

    // Moves (renames) source to target at the next restart, replacing target.
    static bool MoveOnReboot(const std::string& source, const std::string& target);
    static bool DeleteOnReboot(const std::string& path);
    // Writes the value `valueName` under the local machine's RunOnce key: the
    // command in one pair of double quotes, then a blank and the arguments
    // when there are any.
    static int RunOnce(const std::string& valueName, const std::string& command, const std::string& arguments);
};

// The local machine key that holds run-once commands.
extern const char kRunOnceKey[];

}  // namespace nb

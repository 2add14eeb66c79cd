/*
 * Starts a program from a quoted command line and optionally waits for it while dispatching
 * messages, turning the platform's elevation error into its own result.
 */
#include "sys/program_run.h"

#include <vector>

#include "core/cmdline/program_command_line.h"
#include "sys/handle.h"
#include "sys/process_wait.h"

namespace nb {

namespace {
// Older SDK headers lack it: the program's manifest asks for elevation.
constexpr DWORD kElevationRequired = 740;
}  // namespace

ProgramStart RunProgram(const std::string& path, const std::string& arguments, const std::string& workingFolder,
                        int windowMode, bool wait, DWORD& exitCode) {
    // exitCode stays zero unless the program was waited for.
    exitCode = 0;
    const std::string line = ProgramCommandLine(path, arguments);
    // CreateProcessA may write into the command line, so it gets a writable, zero-terminated copy.
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(windowMode);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                          workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &process))
        return ::GetLastError() == kElevationRequired ? ProgramStart::ElevationRequired : ProgramStart::Failed;
    // Both handles from CreateProcessA are held here and neither is handed to the caller, even
    // when the program is not waited for.
    unique_handle processHandle(process.hProcess);
    unique_handle threadHandle(process.hThread);
    if (wait) exitCode = WaitForProcessPumping(processHandle.get());
    return ProgramStart::Started;
}

}  // namespace nb

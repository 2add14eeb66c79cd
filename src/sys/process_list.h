#pragma once
// Running processes: their identifiers, the paths of their programs, and
// ending one.
#include <windows.h>

#include <map>
#include <string>

namespace nb {

enum class ProcessListResult { Listed, ListFailed };

// Every process whose program path can be read, by identifier. Processes the
// caller may not open are left out.
ProcessListResult ListProcesses(std::map<DWORD, std::string>& paths);

// The path of the program of a process; empty when it cannot be read.
std::string ProcessProgramPath(DWORD processId);

enum class TerminateResult { Ended, NoHandle, Refused };
TerminateResult EndProcess(DWORD processId, UINT exitCode);

}  // namespace nb

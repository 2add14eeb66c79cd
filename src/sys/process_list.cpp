/*
 * Lists process identifiers, reads each process's program path, and ends processes by identifier.
 * Paths are read with broad access first and a limited query right as a fallback, so ListProcesses
 * skips only processes that neither can open.
 */
#include "sys/process_list.h"

#include <psapi.h>

#include <vector>

#include "sys/handle.h"

namespace nb {

ProcessListResult ListProcesses(std::map<DWORD, std::string>& paths) {
    std::vector<DWORD> ids(1024);
    DWORD bytes = 0;
    // The list is cut off silently when it does not fit, so grow until it has room to spare.
    for (;;) {
        const DWORD capacity = static_cast<DWORD>(ids.size() * sizeof(DWORD));
        if (!::EnumProcesses(ids.data(), capacity, &bytes)) return ProcessListResult::ListFailed;
        // A full buffer may mean a cut list: with 1024 slots and 4096 bytes returned, the buffer
        // doubles to 2048 slots and the call repeats.
        if (bytes < capacity) break;
        ids.resize(ids.size() * 2);
    }
    ids.resize(bytes / sizeof(DWORD));
    for (DWORD id : ids) {
        std::string path = ProcessProgramPath(id);
        if (!path.empty()) paths[id] = std::move(path);
    }
    return ProcessListResult::Listed;
}

std::string ProcessProgramPath(DWORD processId) {
    unique_handle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process) process.reset(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return std::string();
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD size = static_cast<DWORD>(path.size());
        if (!::QueryFullProcessImageNameA(process.get(), 0, &path[0], &size)) {
            // The buffer doubles from MAX_PATH while it is too small, giving up once it has passed
            // 32768 characters.
            if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() > 32768) return std::string();
            path.resize(path.size() * 2);
            continue;
        }
        // After success, size holds the path's length without the terminator.
        path.resize(size);
        return path;
    }
}

TerminateResult EndProcess(DWORD processId, UINT exitCode) {
    unique_handle process(::OpenProcess(PROCESS_TERMINATE, FALSE, processId));
    if (!process) return TerminateResult::NoHandle;
    return ::TerminateProcess(process.get(), exitCode) ? TerminateResult::Ended : TerminateResult::Refused;
}

}  // namespace nb

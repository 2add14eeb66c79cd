#pragma once
// Waiting for the programs a test started from its folder, and for those
// they started in turn (a restarted engine, a hand-over copy), to end: once
// none runs, every file they wrote is complete and the folder can go.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "sys/handle.h"
#include "sys/process_list.h"

namespace nb::test {

// True once no program from the folder (or below it) runs; false when one
// still ran at the timeout.
inline bool WaitForProgramsIn(const std::string& folder, DWORD timeoutMs = 60000) {
    char longFolder[MAX_PATH] = {};
    const DWORD length = ::GetLongPathNameA(folder.c_str(), longFolder, MAX_PATH);
    const std::string prefix = (length > 0 && length < MAX_PATH ? std::string(longFolder) : folder) + "\\";
    const DWORD start = ::GetTickCount();
    for (;;) {
        // A program that starts another does so before it ends: when a look
        // finds none running, none will start.
        std::map<DWORD, std::string> programs;
        ListProcesses(programs);
        std::vector<unique_handle> running;
        for (const auto& program : programs) {
            if (program.second.size() <= prefix.size() ||
                ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, program.second.c_str(),
                                 static_cast<int>(prefix.size()), prefix.c_str(),
                                 static_cast<int>(prefix.size())) != CSTR_EQUAL)
                continue;
            unique_handle process(::OpenProcess(SYNCHRONIZE, FALSE, program.first));
            if (process) running.push_back(std::move(process));
        }
        if (running.empty()) return true;
        for (const unique_handle& process : running) {
            const DWORD spent = ::GetTickCount() - start;
            if (spent >= timeoutMs || ::WaitForSingleObject(process.get(), timeoutMs - spent) != WAIT_OBJECT_0)
                return false;
        }
    }
}

}  // namespace nb::test

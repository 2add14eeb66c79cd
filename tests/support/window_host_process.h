#pragma once
// Starts window_host.exe with a title and finds its window. The process is
// this test's own child: it is ended when the owner goes, if still running.
#include <windows.h>

#include <string>

#include "sys/handle.h"

namespace nb::test {

class WindowHostProcess {
public:
    explicit WindowHostProcess(const std::string& title) {
        std::string commandLine = "\"" NB_WINDOW_HOST_EXE "\" " + title;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!::CreateProcessA(NB_WINDOW_HOST_EXE, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &info))
            return;
        process_.reset(info.hProcess);
        unique_handle thread(info.hThread);
        processId_ = info.dwProcessId;
        ::WaitForInputIdle(process_.get(), 10000);
        // The window may come a little after the idle point under Wine.
        for (int attempt = 0; attempt < 200 && !window_; ++attempt) {
            window_ = ::FindWindowA("NbWindowHost", title.c_str());
            if (!window_) ::Sleep(50);
        }
    }
    ~WindowHostProcess() {
        if (process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(process_.get(), 9);
            ::WaitForSingleObject(process_.get(), 10000);
        }
    }
    WindowHostProcess(const WindowHostProcess&) = delete;
    WindowHostProcess& operator=(const WindowHostProcess&) = delete;

    HWND window() const { return window_; }
    DWORD processId() const { return processId_; }
    // The exit code once the process ended within the wait, else STILL_ACTIVE.
    DWORD WaitForExit(DWORD milliseconds = 10000) const {
        DWORD code = STILL_ACTIVE;
        if (::WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(process_.get(), &code);
        return code;
    }

private:
    unique_handle process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
};

}  // namespace nb::test

#include "sys/process_wait.h"

namespace nb {

namespace {

// Dispatches what is waiting; false when a quit message was met.
bool DispatchWaiting(WPARAM& quitCode) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quitCode = msg.wParam;
            return false;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return true;
}

}  // namespace

DWORD WaitForProcessPumping(HANDLE process) {
    bool quitSeen = false;
    WPARAM quitCode = 0;
    for (;;) {
        if (quitSeen) {
            ::WaitForSingleObject(process, INFINITE);
            break;
        }
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break;  // ended, or the wait itself failed
        quitSeen = !DispatchWaiting(quitCode);
    }
    if (quitSeen) ::PostQuitMessage(static_cast<int>(quitCode));
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process, &exitCode);
    return exitCode;
}

}  // namespace nb

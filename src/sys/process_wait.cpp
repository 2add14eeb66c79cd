#include "sys/process_wait.h"

#include "sys/message_pump.h"

namespace nb {

DWORD WaitForProcessPumping(HANDLE process) {
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break;  // ended, or the wait itself failed
        // The quit message now waits in the queue, so waiting for input again
        // would return at once: wait for the process alone.
        if (PumpWaitingMessages()) {
            ::WaitForSingleObject(process, INFINITE);
            break;
        }
    }
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process, &exitCode);
    return exitCode;
}

}  // namespace nb

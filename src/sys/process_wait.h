#pragma once
// Waiting for a started program on the user-interface thread.
#include <windows.h>

namespace nb {

// Waits until the process ends, dispatching this thread's messages meanwhile
// so windows stay responsive, and returns its exit code. A quit message stops
// the dispatching (the wait goes on) and is posted again once the process ended.
DWORD WaitForProcessPumping(HANDLE process);

}  // namespace nb

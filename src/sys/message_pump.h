#pragma once
// Message pumping for the one user-interface thread.

namespace nb {

// Removes and dispatches every waiting message of this thread. A quit message
// ends the draining; it is removed without being dispatched.
void DrainMessageQueue();

// The same for long work done between messages (file copies, deletes,
// transfers, waits for programs): a quit message ends the draining and is
// posted again, so the loop that owns the thread still sees it. True when
// that happened.
bool PumpWaitingMessages();

}  // namespace nb

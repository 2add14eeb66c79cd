#pragma once
// Message pumping for the one user-interface thread.

namespace nb {

// Removes and dispatches every waiting message of this thread. A quit message
// ends the draining; it is removed without being dispatched.
void DrainMessageQueue();

}  // namespace nb

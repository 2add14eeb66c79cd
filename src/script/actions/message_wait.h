#pragma once
// The wait of Application.Sleep: keeps the user interface alive while ignoring
// the user's mouse and keyboard input.

namespace nb {

// Removes every waiting message of this thread: mouse messages (client and
// non-client area) and key-down/key-up messages are dropped, every other one
// is translated and dispatched. Returns once the queue is empty and more than
// `milliseconds` have passed since the call began. A quit message ends the
// wait at once and is posted again for the main loop.
void WaitDroppingInput(unsigned long milliseconds);

}  // namespace nb

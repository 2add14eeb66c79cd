#pragma once
// Asking the system to restart.

namespace nb {

// Enables the shutdown privilege of the process (on the NT platform) and asks
// for a restart. True when the system accepted the request.
bool RequestSystemRestart(bool nt);

}  // namespace nb

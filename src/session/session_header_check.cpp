// Every file that takes a session includes this header; keeping the system's
// window headers out of it keeps them out of those files' builds.
#include "session/session.h"

#ifdef _WINDOWS_
#error "session/session.h must not include <windows.h>"
#endif

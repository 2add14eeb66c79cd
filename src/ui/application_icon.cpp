#include "ui/application_icon.h"

namespace nb {

// A shared resource icon: the system keeps it for the life of the process,
// so nobody destroys it.
HICON LoadApplicationIcon() { return ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kApplicationIconId)); }

}  // namespace nb

#pragma once
// The application's icon: the one resource that every window standing for
// the application shows (the main window, the screens, the splash image,
// the tray icon), whatever the window's own module.
#include <windows.h>

namespace nb {

constexpr unsigned kApplicationIconId = 115;

// The icon resource of the running program; null when it carries none.
HICON LoadApplicationIcon();

}  // namespace nb

#include "ui/screens/dpi_scale.h"

#include <windows.h>

#include "sys/handle.h"

namespace nb {

DpiScale DpiScale::ForWindow(HWND window) {
    // Per-monitor DPI exists from Windows 10 1607 on; look it up at run time.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (window && getDpiForWindow) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0) return DpiScale(static_cast<int>(dpi));
    }
    const unique_screen_dc screen(::GetDC(nullptr));
    const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    return DpiScale(dpi);
}

}  // namespace nb

#include "script/actions/message_wait.h"

#include <windows.h>

namespace nb {

namespace {

bool IsUserInput(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_KEYDOWN ||
           message == WM_KEYUP;
}

}  // namespace

void WaitDroppingInput(unsigned long milliseconds) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (::GetTickCount() - start > milliseconds) return;
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (IsUserInput(msg.message)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

}  // namespace nb

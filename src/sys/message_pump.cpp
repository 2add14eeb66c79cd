/*
 * Empties the calling thread's message queue in two ways that differ only in what happens to a
 * quit message: it is dropped, or it is posted again and reported.
 */
#include "sys/message_pump.h"

#include <windows.h>

namespace nb {

void DrainMessageQueue() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool PumpWaitingMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return true;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return false;
}

}  // namespace nb

// The second baseline of the update-check benchmark: the smallest GUI program
// that does the same GET. Like the engine it registers a window class, makes
// its window (a visible pop-up of no size), posts itself a message whose
// handler does the work, and ends by closing the window; so it pays what any
// Windows GUI program pays to start (user32, the display driver, a window),
// which the console baseline does not.
// Usage: wininet_get_gui <url>; returns 0 when the whole body arrived.
#include <windows.h>

#include <cstdlib>

#include "wininet_fetch.h"

namespace {

const UINT kFetchMessage = WM_USER + 1;
const char* g_url = nullptr;
int g_result = 1;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFetchMessage:
            g_result = FetchWholeBody(g_url);
            ::DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    g_url = __argv[1];
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "WinInetGetGui";
    if (!::RegisterClassA(&wc)) return 3;
    HWND window = ::CreateWindowExA(0, wc.lpszClassName, "GET", WS_POPUP | WS_VISIBLE, ::GetSystemMetrics(SM_CXSCREEN) / 2,
                                    ::GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!window) return 4;
    ::UpdateWindow(window);
    ::PostMessageA(window, kFetchMessage, 0, 0);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return g_result;
}

// A tiny program with one visible window titled by its command line, for
// tests that must act on a window or a process of their own. It ends when the
// window is closed, or after a minute so that a failed test leaves nothing behind.
#include <windows.h>

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT kLifetimeMs = 60000;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER: ::DestroyWindow(window); return 0;
        case WM_DESTROY: ::PostQuitMessage(7); return 0;
        default: return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "NbWindowHost";
    if (!::RegisterClassA(&windowClass)) return 2;
    HWND window = ::CreateWindowExA(0, windowClass.lpszClassName, commandLine, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                                    10, 200, 120, nullptr, nullptr, instance, nullptr);
    if (!window) return 3;
    ::SetTimer(window, kLifetimeTimer, kLifetimeMs, nullptr);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

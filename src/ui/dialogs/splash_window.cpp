/*
 * Shows a picture in a popup window centred on the screen and runs its own message loop until the
 * time is up, a click or key ends it, or a quit arrives. ShowSplash loads the Picture, registers
 * the class, sizes the window to the picture and hands the picture to SplashProc through the
 * window's user data, so the Picture has to exist for as long as the window does. SplashTimeIsUp
 * and SplashMillisecondsLeft share one end rule, so each wait in RunSplash wakes no later than
 * that end.
 */
#include "ui/dialogs/splash_window.h"

#include "sys/com_apartment.h"
#include "sys/handle.h"
#include "ui/graphics/picture.h"

namespace nb {

namespace {

constexpr char kSplashClass[] = "NbSplashImage";

LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintDc dc(window);
        // The user data stays zero until ShowSplash stores the picture, so a paint that comes
        // earlier draws nothing.
        if (auto* picture = reinterpret_cast<const Picture*>(::GetWindowLongPtrA(window, GWLP_USERDATA)))
            picture->Draw(dc.get(), 0, 0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterSplashClass(HICON icon) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SplashProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = icon;
    wc.lpszClassName = kSplashClass;
    // A second splash finds the class from the first, which is just as good.
    return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool EndsSplash(const MSG& msg, bool closeOnClick) {
    return closeOnClick && (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN);
}

// Runs messages until the time is up, a click ends it, or a quit arrives
// (posted again for the loop that owns the thread).
void RunSplash(HWND window, int seconds, bool closeOnClick) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD now = ::GetTickCount();
        if (SplashTimeIsUp(start, now, seconds)) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, SplashMillisecondsLeft(start, now, seconds), QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (EndsSplash(msg, closeOnClick)) return;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::InvalidateRect(window, nullptr, FALSE);
    }
}

}  // namespace

bool SplashTimeIsUp(DWORD startTicks, DWORD nowTicks, int seconds) {
    // The unsigned subtraction stays right across a wrap: a start of 0xFFFFFF00 and a now of 0x100
    // give 512 ms.
    const DWORD wholeSeconds = (nowTicks - startTicks) / 1000;
    return seconds < 0 || wholeSeconds > static_cast<DWORD>(seconds);
}

DWORD SplashMillisecondsLeft(DWORD startTicks, DWORD nowTicks, int seconds) {
    if (SplashTimeIsUp(startTicks, nowTicks, seconds)) return 0;
    // With seconds 2 the end is 3000 ms, the first moment three whole seconds have passed; 1200 ms
    // in, 1800 are left.
    const unsigned long long end = (static_cast<unsigned long long>(seconds) + 1) * 1000;
    const unsigned long long left = end - (nowTicks - startTicks);
    // INFINITE would mean no timeout at all to MsgWaitForMultipleObjects, so a longer wait is
    // capped one below it.
    return left < INFINITE ? static_cast<DWORD>(left) : INFINITE - 1;
}

SplashResult ShowSplash(HWND mainWindow, const SplashRequest& request) {
    ComApartment apartment;
    Picture picture;
    if (!picture.Load(request.imagePath)) return SplashResult::ImageNotLoaded;
    if (!RegisterSplashClass(request.icon)) return SplashResult::ClassNotRegistered;
    const DWORD style = WS_POPUP | WS_BORDER;
    const DWORD exStyle = WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, picture.Width(), picture.Height()};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // For a 640-pixel frame on a 1920-pixel screen, x is (1920 - 640) / 2 = 640.
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    unique_hwnd window(::CreateWindowExA(exStyle, kSplashClass, request.title.c_str(), style, x, y, width, height,
                                         ::GetDesktopWindow(), nullptr, ::GetModuleHandleA(nullptr), nullptr));
    if (!window) return SplashResult::WindowNotCreated;
    ::SetWindowLongPtrA(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&picture));
    // Only a main window that this call disabled is enabled again afterwards, so one that was
    // already disabled stays that way.
    const bool disable = mainWindow && ::IsWindow(mainWindow) && ::IsWindowEnabled(mainWindow);
    if (disable) ::EnableWindow(mainWindow, FALSE);
    ::ShowWindow(window.get(), SW_SHOW);
    ::UpdateWindow(window.get());
    // A zero or negative count becomes 0, which still shows for about one second under
    // SplashTimeIsUp.
    RunSplash(window.get(), request.seconds > 0 ? request.seconds : 0, request.closeOnClick);
    if (disable) ::EnableWindow(mainWindow, TRUE);
    ::ShowWindow(window.get(), SW_HIDE);
    return SplashResult::Shown;
}

}  // namespace nb

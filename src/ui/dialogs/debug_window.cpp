#include "ui/dialogs/debug_window.h"

#include <vector>

namespace nb {

namespace {
const char kClassName[] = "NovabridgeDebugWindow";
const int kCloseId = IDCANCEL;
const int kMargin = 8;
const int kButtonWidth = 80;
const int kButtonHeight = 24;
const int kMinTrackWidth = 150;
const int kMinTrackHeight = 250;
}  // namespace

bool CDebugWindow::Create() {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    ::RegisterClassA(&wc);  // a second registration fails harmlessly
    HWND window = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "Debug", WS_OVERLAPPEDWINDOW,
                                    CW_USEDEFAULT, CW_USEDEFAULT, 480, 360, ::GetDesktopWindow(), nullptr,
                                    instance, this);
    if (!window) return false;
    window_.reset(window);
    edit_ = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                  ES_AUTOHSCROLL | ES_READONLY,
                              0, 0, 10, 10, window, nullptr, instance, nullptr);
    closeButton_ = ::CreateWindowExA(0, "BUTTON", "Close", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                     kButtonWidth, kButtonHeight, window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)), instance, nullptr);
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessageA(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageA(closeButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    Layout();
    return true;
}

bool CDebugWindow::Exists() const { return window_ && ::IsWindow(window_.get()); }

void CDebugWindow::Show(bool show) {
    if (Exists()) ::ShowWindow(window_.get(), show ? SW_SHOW : SW_HIDE);
}

void CDebugWindow::Append(const std::string& text) {
    if (!Exists()) return;
    ::SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);  // no limit
    int length = ::GetWindowTextLengthA(edit_);
    ::SendMessageA(edit_, EM_SETSEL, length, length);
    ::SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
    ::SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void CDebugWindow::Clear() {
    if (Exists()) ::SetWindowTextA(edit_, "");
}

void CDebugWindow::Destroy() {
    if (Exists()) ::ShowWindow(window_.get(), SW_HIDE);
    window_.reset();
}

std::string CDebugWindow::Text() const {
    if (!Exists()) return std::string();
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(edit_)) + 1);
    int length = ::GetWindowTextA(edit_, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void CDebugWindow::Layout() {
    RECT client;
    ::GetClientRect(window_.get(), &client);
    const int buttonTop = client.bottom - kMargin - kButtonHeight;
    ::MoveWindow(edit_, kMargin, kMargin, client.right - 2 * kMargin, buttonTop - 2 * kMargin, TRUE);
    ::MoveWindow(closeButton_, client.right - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight, TRUE);
}

LRESULT CALLBACK CDebugWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CDebugWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case WM_SIZE:
            if (self && self->edit_) self->Layout();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = kMinTrackWidth;
            info->ptMinTrackSize.y = kMinTrackHeight;
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kCloseId) ::ShowWindow(window, SW_HIDE);
            return 0;
        case WM_CLOSE:
            ::ShowWindow(window, SW_HIDE);  // closing only hides: scripts keep printing into it
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace nb

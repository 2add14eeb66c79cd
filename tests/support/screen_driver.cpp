#include "screen_driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace nb::test {

namespace {

constexpr char kCanvasClass[] = "NovabridgeScreenCanvas";
constexpr UINT kEndScreensMessage = WM_USER + 30;

template <class Condition>
bool WaitFor(Condition condition, int timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (static_cast<int>(::GetTickCount() - start) > timeoutMs) return false;
        ::Sleep(10);
    }
    return true;
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

// The first top-level window of this process with the class name that the
// predicate accepts.
struct WindowSearch {
    const char* className;
    std::function<bool(HWND)> accept;
    HWND found = nullptr;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != ::GetCurrentProcessId() || ::lstrcmpA(className, search->className) != 0 ||
        !search->accept(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindWindowOfProcess(const char* className, std::function<bool(HWND)> accept) {
    WindowSearch search{className, std::move(accept)};
    ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND ScreenDriver::Canvas() const {
    return FindWindowOfProcess(kCanvasClass, [](HWND window) { return ::IsWindowVisible(window) != 0; });
}

std::string ScreenDriver::Title() const {
    HWND canvas = Canvas();
    return canvas ? WindowText(canvas) : std::string();
}

bool ScreenDriver::WaitForTitle(const std::string& title, int timeoutMs) const {
    return WaitFor([&] { return Title() == title; }, timeoutMs);
}

bool ScreenDriver::WaitForNoCanvas(int timeoutMs) const {
    return WaitFor([&] { return Canvas() == nullptr; }, timeoutMs);
}

std::vector<ChildWindowState> ScreenDriver::Children() const {
    std::vector<ChildWindowState> children;
    HWND canvas = Canvas();
    if (!canvas) return children;
    for (HWND child = ::GetWindow(canvas, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ChildWindowState state;
        char className[64] = {};
        ::GetClassNameA(child, className, sizeof className);
        state.className = className;
        state.text = WindowText(child);
        state.id = ::GetDlgCtrlID(child);
        state.visible = ::IsWindowVisible(child) != 0;
        state.enabled = ::IsWindowEnabled(child) != 0;
        ::GetWindowRect(child, &state.rect);
        ::MapWindowPoints(nullptr, canvas, reinterpret_cast<POINT*>(&state.rect), 2);
        children.push_back(state);
    }
    return children;
}

const ChildWindowState* ScreenDriver::Child(int id, std::vector<ChildWindowState>& children) const {
    children = Children();
    for (const ChildWindowState& child : children)
        if (child.id == id && child.visible) return &child;
    return nullptr;
}

void ScreenDriver::Click(int id) const {
    if (HWND canvas = Canvas()) ::PostMessageA(::GetDlgItem(canvas, id), BM_CLICK, 0, 0);
}

void ScreenDriver::PressKey(WPARAM key) const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(uiThread_, &info);
    HWND target = info.hwndFocus ? info.hwndFocus : Canvas();
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

COLORREF ScreenDriver::Pixel(int x, int y) const {
    HWND canvas = Canvas();
    HDC dc = ::GetDC(canvas);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(canvas, dc);
    return colour;
}

bool ScreenDriver::AnswerMessageBox(const std::string& text, int timeoutMs) const {
    return WaitFor(
        [&] {
            HWND box = FindWindowOfProcess("#32770", [&](HWND window) {
                for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
                    if (WindowText(child) == text) return true;
                return false;
            });
            if (box) ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            return box != nullptr;
        },
        timeoutMs);
}

void ScreenDriver::EndRun(int code) const {
    if (HWND canvas = Canvas()) ::PostMessageA(canvas, kEndScreensMessage, static_cast<WPARAM>(code), 0);
}

void DriveScreens(const std::function<void()>& show, const std::function<void(ScreenDriver&)>& drive) {
    ScreenDriver driver(::GetCurrentThreadId());
    std::thread thread([&] {
        drive(driver);
        if (!driver.WaitForNoCanvas(20000)) {
            ADD_FAILURE() << "the screens were still shown when the driver was done";
            while (driver.Canvas()) {
                driver.EndRun(99);
                ::Sleep(100);
            }
        }
    });
    show();
    thread.join();
}

}  // namespace nb::test

#include "screen_driver.h"

#include <gtest/gtest.h>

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

struct CanvasSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindCanvas(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<CanvasSearch*>(data);
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == s->process && ::lstrcmpA(className, kCanvasClass) == 0 && ::IsWindowVisible(window)) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

struct BoxSearch {
    DWORD process;
    const std::string* text;
    bool answered;
};

BOOL CALLBACK AnswerBox(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<BoxSearch*>(data);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != s->process || ::lstrcmpA(className, "#32770") != 0) return TRUE;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (WindowText(child) == *s->text) {
            ::PostMessageA(window, WM_COMMAND, IDOK, 0);
            s->answered = true;
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

HWND ScreenDriver::Canvas() const {
    CanvasSearch search{::GetCurrentProcessId(), nullptr};
    ::EnumWindows(FindCanvas, reinterpret_cast<LPARAM>(&search));
    return search.found;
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
            BoxSearch search{::GetCurrentProcessId(), &text, false};
            ::EnumWindows(AnswerBox, reinterpret_cast<LPARAM>(&search));
            return search.answered;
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

// The instruments the window tests rest on: the record of what a thread's
// windows went through, and the count of the GUI objects the process holds.
// Both must see under Wine what they would see on Windows.
#include "window_record.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "gui_objects.h"
#include "sys/handle.h"

namespace nb::test {
namespace {

std::string Describe(const WindowEvent& event) {
    static const char* const kinds[] = {"created", "shown", "hidden", "text", "focused", "paint", "timer", "destroyed"};
    return std::string(kinds[static_cast<int>(event.kind)]) + " " + event.className + " " + std::to_string(event.id) +
           " '" + event.text + "'";
}

std::vector<std::string> Describe(const std::vector<WindowEvent>& events, const std::string& className) {
    std::vector<std::string> described;
    for (const WindowEvent& event : events) {
        if (event.kind == WindowEventKind::kPaint || event.kind == WindowEventKind::kTimer) continue;
        if (event.className == className || (event.className == "Button" && event.id == 7))
            described.push_back(Describe(event));
    }
    return described;
}

// Runs the thread's messages until none is left.
void Pump() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
}

TEST(WindowRecord, KeepsEveryStateInOrderHoweverShort) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "NbRecordedWindow";
    ::RegisterClassA(&windowClass);
    WindowRecord record;
    unique_hwnd window(::CreateWindowExA(0, "NbRecordedWindow", "first", WS_POPUP | WS_CAPTION, 0, 0, 200, 100,
                                         nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    HWND button = ::CreateWindowExA(0, "BUTTON", "Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 60, 20,
                                    window.get(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
    // Two titles that no sampling could tell apart: one replaces the other at once.
    ::SetWindowTextA(window.get(), "Working");
    ::SetWindowTextA(window.get(), "Done");
    ::ShowWindow(window.get(), SW_SHOW);
    ::SetFocus(button);
    // Another thread's title change is made on this thread, when it takes it.
    std::thread other([&] { ::SetWindowTextA(window.get(), "From another thread"); });
    while (record.WaitFor(0, [](const WindowEvent& e) { return e.text == "From another thread"; }, 0) ==
           WindowRecord::npos) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    other.join();
    ::ShowWindow(window.get(), SW_HIDE);
    window.reset();
    EXPECT_EQ(Describe(record.Events(), "NbRecordedWindow"),
              (std::vector<std::string>{
                  "created NbRecordedWindow 0 'first'",
                  "created Button 7 'Go'",
                  "text NbRecordedWindow 0 'Working'",
                  "text NbRecordedWindow 0 'Done'",
                  "focused NbRecordedWindow 0 'Done'",  // activated as it shows
                  "shown NbRecordedWindow 0 'Done'",
                  "focused Button 7 'Go'",
                  "text NbRecordedWindow 0 'From another thread'",
                  "hidden NbRecordedWindow 0 'From another thread'",
                  "destroyed NbRecordedWindow 0 'From another thread'",
                  "destroyed Button 7 'Go'",
              }));
    ::UnregisterClassA("NbRecordedWindow", ::GetModuleHandleA(nullptr));
}

// A call made on the recorded thread comes after everything posted to it
// before, ticks and paints of its windows are recorded as they are taken, and
// a wait ends at once when the record is finished.
TEST(WindowRecord, CallsComeInTurnAndWaitsEndWithTheRecord) {
    WindowRecord record;
    HWND window = ::CreateWindowExA(0, "STATIC", "ticking", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                    nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ::SetTimer(window, 5, 10, nullptr);
    std::atomic<bool> done{false};
    bool calledHere = false;
    std::size_t sizeAtCall = 0;
    std::thread driver([&] {
        EXPECT_NE(record.WaitFor(
                      0, [](const WindowEvent& e) { return e.kind == WindowEventKind::kTimer && e.id == 5; }, 30000),
                  WindowRecord::npos);
        EXPECT_NE(record.WaitFor(0, [](const WindowEvent& e) { return e.kind == WindowEventKind::kPaint; }, 30000),
                  WindowRecord::npos);
        ::PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(record.OnThread(
            [&] {
                calledHere = ::GetCurrentThreadId() == record.Thread();
                sizeAtCall = record.Size();
            },
            30000));
        done = true;
    });
    while (!done) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    driver.join();
    EXPECT_TRUE(calledHere);
    const std::size_t destroyed = record.WaitFor(
        0, [&](const WindowEvent& e) { return e.kind == WindowEventKind::kDestroyed && e.window == window; }, 0);
    ASSERT_NE(destroyed, WindowRecord::npos);
    EXPECT_LT(destroyed, sizeAtCall);  // the close was posted first

    record.Finish();
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(record.WaitFor(0, [](const WindowEvent&) { return false; }, 30000), WindowRecord::npos);
    EXPECT_FALSE(record.OnThread([] {}, 30000));
    EXPECT_LT(::GetTickCount() - start, 5000u);
}

TEST(GuiObjectCount, SeesObjectsComeAndGo) {
    // The thread's first window brings a window of the input method with it.
    unique_hwnd first(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    const GuiObjectCount before = CountGuiObjects();
    EXPECT_GT(before.gdi, 0);
    EXPECT_GT(before.user, 0);
    std::vector<unique_hbrush> brushes;
    for (int i = 0; i < 50; ++i) brushes.emplace_back(::CreateSolidBrush(RGB(i, 0, 0)));
    unique_hwnd window(::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, window.get(), nullptr, nullptr, nullptr);
    HMENU menu = ::CreateMenu();
    unique_hicon icon(::CreateIcon(nullptr, 1, 1, 1, 1, std::vector<BYTE>(4, 0).data(), std::vector<BYTE>(4, 0).data()));
    const GuiObjectCount with = CountGuiObjects();
    // The icon keeps bitmaps of its own.
    EXPECT_GE(with.gdi - before.gdi, 50);
    EXPECT_LE(with.gdi - before.gdi, 52);
    EXPECT_EQ(with.user - before.user, 4);
    brushes.clear();
    window.reset();
    ::DestroyMenu(menu);
    icon.reset();
    const GuiObjectCount after = CountGuiObjects();
    EXPECT_EQ(after.gdi, before.gdi);
    EXPECT_EQ(after.user, before.user);
}

}  // namespace
}  // namespace nb::test

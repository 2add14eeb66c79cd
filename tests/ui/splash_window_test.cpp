// How long the splash image shows: until more whole seconds than it was
// given have passed, so a one-second splash shows for two.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "test_folder.h"
#include "ui/dialogs/splash_window.h"

namespace nb::test {
namespace {

TEST(SplashWindow, TimeIsUpAfterMoreWholeSecondsThanGiven) {
    const DWORD wrapping = 0xFFFFFFFFu - 999;  // the tick count wraps round 1000 ms later
    struct Case {
        DWORD start, now;
        int seconds;
        bool up;
        DWORD left;
    } cases[] = {
        {5000, 5000, 1, false, 2000},
        {5000, 5999, 1, false, 1001},
        {5000, 6000, 1, false, 1000},  // one whole second is not more than one
        {5000, 6999, 1, false, 1},
        {5000, 7000, 1, true, 0},
        {5000, 5999, 0, false, 1},
        {5000, 6000, 0, true, 0},
        {5000, 8999, 3, false, 1},
        {5000, 9000, 3, true, 0},
        {wrapping, wrapping + 1999, 1, false, 1},
        {wrapping, wrapping + 2000, 1, true, 0},
        {5000, 5000, -1, true, 0},
        {5000, 5000, 2147483, false, 2147484000u},
        {5000, 5000 + 2147483999u, 2147483, false, 1},
        {5000, 5000 + 2147484000u, 2147483, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplashTimeIsUp(c.start, c.now, c.seconds), c.up) << c.start << " " << c.now << " " << c.seconds;
        EXPECT_EQ(SplashMillisecondsLeft(c.start, c.now, c.seconds), c.left)
            << c.start << " " << c.now << " " << c.seconds;
    }
}

// When the splash window of this thread showed and when it was hidden: its
// time on screen, without what the system takes to make and destroy it.
struct SplashShowing {
    DWORD shown = 0, hidden = 0;
    int shows = 0;
};
SplashShowing* g_showing = nullptr;

bool IsSplash(HWND window) {
    char name[32] = {};
    ::GetClassNameA(window, name, sizeof name);
    return std::string(name) == "NbSplashImage";
}

LRESULT CALLBACK RecordShowing(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && IsSplash(sent->hwnd)) {
        if (sent->wParam) {
            g_showing->shown = ::GetTickCount();
            ++g_showing->shows;
        } else {
            g_showing->hidden = ::GetTickCount();
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::string OnePixelBmp() {
    std::string bmp = "BM";
    auto put = [&](unsigned value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(58, 4), put(0, 4), put(54, 4);                  // file header
    put(40, 4), put(1, 4), put(1, 4), put(1, 2), put(24, 2), put(0, 4), put(4, 4);
    put(0, 4), put(0, 4), put(0, 4), put(0, 4);         // info header
    put(0x00FF00, 4);                                   // one green pixel, padded
    return bmp;
}

TEST(SplashWindow, AOneSecondSplashShowsForTwo) {
    TestFolder folder;
    WriteWholeFile(folder / "one.bmp", OnePixelBmp());
    SplashShowing showing;
    g_showing = &showing;
    HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, RecordShowing, nullptr, ::GetCurrentThreadId());
    ASSERT_TRUE(hook);
    SplashRequest request;
    request.imagePath = folder / "one.bmp";
    request.seconds = 1;
    const SplashResult result = ShowSplash(nullptr, request);
    ::UnhookWindowsHookEx(hook);
    g_showing = nullptr;
    ASSERT_EQ(result, SplashResult::Shown);
    ASSERT_EQ(showing.shows, 1);
    ASSERT_NE(showing.hidden, 0u);
    // Shown before the time starts and hidden after it ends; the upper bound
    // only catches a splash that never ends.
    EXPECT_GE(showing.hidden - showing.shown, 2000u);
    EXPECT_LT(showing.hidden - showing.shown, 30000u);
}

}  // namespace
}  // namespace nb::test

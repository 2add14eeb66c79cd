// The engine's main window: a frame that only carries the title, the icon and
// the message loop, so it has no size and nothing of it shows.
#include "engine/main_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "session_fixture.h"

namespace nb {
namespace {

class MainWindow : public test::SessionFixture {
protected:
    // Destroying the main window posts the quit that ends the engine's
    // message loop; it must not reach the tests that run after these.
    void TearDown() override {
        MSG quit;
        while (::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    std::string Title(HWND window) {
        char text[256] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
};

TEST_F(MainWindow, IsAnEmptyPopUpCarryingTheExpandedTitle) {
    setup->sessionVariables.Set("%ProductName%", "Sample App");
    CMainWindow window(*setup, {});
    ASSERT_TRUE(window.Create(false));
    const HWND handle = window.Handle();
    EXPECT_EQ(setup->mainWindow, handle);
    EXPECT_EQ(Title(handle), "Sample App Update");
    const LONG style = ::GetWindowLongA(handle, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & WS_DISABLED);
    RECT rect{};
    ::GetWindowRect(handle, &rect);
    EXPECT_TRUE(::IsRectEmpty(&rect));
}

TEST_F(MainWindow, NoFocusModeCreatesItDisabledAndHidden) {
    CMainWindow window(*setup, {});
    ASSERT_TRUE(window.Create(true));
    const LONG style = ::GetWindowLongA(window.Handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_DISABLED);
}

// Logoff while a script works: the script stops at its next line, the
// session ends as on request, and the frame closes only after the session
// handler has returned; without a session the frame closes at once.
TEST_F(MainWindow, LogoffEndsTheSessionAndThenClosesTheFrame) {
    AddScript("Client Script", "while true do Application.Sleep(20) end");
    CMainWindow window(*setup, {});
    ASSERT_TRUE(window.Create(true));
    const HWND handle = window.Handle();
    DWORD_PTR answer = 0;
    // Delivered when the session first lets messages run: between its steps
    // or while the script sleeps; either way inside the session handler.
    std::thread logoff([&] {
        ::SendMessageTimeoutA(handle, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000, &answer);
    });
    ::SendMessageA(handle, kStartSessionMessage, 0, 0);  // returns when the session is over
    logoff.join();
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_TRUE(setup->exitRequested);
    EXPECT_EQ(setup->processExitCode, 5);
    EXPECT_FALSE(::IsWindow(handle));

    setup->exitRequested = false;
    CMainWindow idle(*setup, {});
    ASSERT_TRUE(idle.Create(true));
    EXPECT_EQ(::SendMessageA(idle.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_TRUE(setup->exitRequested);
    MSG msg;
    while (::PeekMessageA(&msg, idle.Handle(), 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    EXPECT_FALSE(::IsWindow(idle.Handle()));
}

// A 1 x 1 icon file: the directory, one entry, then the image with its mask.
std::string TinyIcon() {
    const unsigned char bytes[] = {
        0, 0, 1, 0, 1, 0,                                  // icon directory, one image
        1, 1, 0, 0, 1, 0, 32, 0, 48, 0, 0, 0, 22, 0, 0, 0,  // 1 x 1, 32 bits, 48 bytes at 22
        40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0,   // header: height counts the mask too
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 255,  // the pixel
        0, 0, 0, 0,      // the mask row
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST_F(MainWindow, TakesTheProjectsIconFromTheSessionFolder) {
    ASSERT_TRUE(::CreateDirectoryA(setup->tempFolder.c_str(), nullptr));
    test::WriteWholeFile(setup->tempFolder + "\\app.ico", TinyIcon());
    setup->clientData.windowSettings.useCustomIcon = 1;
    setup->clientData.windowSettings.iconFile = "app.ico";
    CMainWindow window(*setup, {});
    ASSERT_TRUE(window.Create(true));
    EXPECT_NE(::SendMessageA(window.Handle(), WM_GETICON, ICON_BIG, 0), 0);
}

}  // namespace
}  // namespace nb

// The engine's main window: a frame that only carries the title, the icon and
// the message loop, so it has no size and nothing of it shows.
#include "engine/engine_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "core/screens/body_screen_types.h"
#include "engine/tray_ids.h"
#include "engine_run.h"
#include "screen_driver.h"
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
    // A list "Main" of one screen whose title is "A".
    void AddScreenList() {
        session->clientData.screenLists.emplace_back();
        session->clientData.screenLists.back().name = "Main";
        auto screen = std::make_shared<CWIZScreenStaticText>();
        screen->name = "A";
        CWIZLanguageFile english;
        english.language.name = "English";
        english.language.primary = 9;
        english.language.isDefault = 1;
        english.messages.emplace_back("IDS_WINDOW_TITLE", "A");
        screen->messageTables.push_back(english);
        session->clientData.screenLists.back().screens.push_back(screen);
        session->SetUpdateLanguage(9, 1);
    }
    // Runs a script of the session as the project's scripts run.
    int Run(const std::string& text) { return session->RunNamedScript(text, "Client Script", ""); }
    void SetTrayMode(int mode) { session->clientData.windowSettings.trayMode = mode; }
    // The tray menu's item states as the main window sets them when the menu opens.
    static std::pair<bool, bool> MenuEnabled(HWND frame) {
        HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kTrayMenuId));
        HMENU popup = ::GetSubMenu(menu, 0);
        ::SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
        const bool restore = !(::GetMenuState(popup, kTrayRestoreCommand, MF_BYCOMMAND) & MF_GRAYED);
        const bool minimize = !(::GetMenuState(popup, kTrayMinimizeCommand, MF_BYCOMMAND) & MF_GRAYED);
        ::DestroyMenu(menu);
        return {restore, minimize};
    }
    std::string Title(HWND window) {
        char text[256] = {};
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }
};

TEST_F(MainWindow, IsAnEmptyPopUpCarryingTheExpandedTitle) {
    session->sessionVariables.Set("%ProductName%", "Sample App");
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(false));
    const HWND handle = window.Handle();
    EXPECT_EQ(session->mainWindow, handle);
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
    EngineWindow window(*session, {});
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
    EngineWindow window(*session, {});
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
    EXPECT_TRUE(session->exitRequested);
    EXPECT_EQ(session->processExitCode, 5);
    EXPECT_FALSE(::IsWindow(handle));

    session->exitRequested = false;
    EngineWindow idle(*session, {});
    ASSERT_TRUE(idle.Create(true));
    EXPECT_EQ(::SendMessageA(idle.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_TRUE(session->exitRequested);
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
    ASSERT_TRUE(::CreateDirectoryA(session->tempFolder.c_str(), nullptr));
    test::WriteWholeFile(session->tempFolder + "\\app.ico", TinyIcon());
    session->clientData.windowSettings.useCustomIcon = 1;
    session->clientData.windowSettings.iconFile = "app.ico";
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(true));
    EXPECT_NE(::SendMessageA(window.Handle(), WM_GETICON, ICON_BIG, 0), 0);
}

// Both tray modes give the frame a hidden tool window as owner, so it has no
// taskbar button; only the tray mode has an icon.
TEST_F(MainWindow, TrayModesDecideTheOwnerAndTheIcon) {
    const struct {
        int mode;
        bool owned;
        bool icon;
    } cases[] = {
        {kTrayModeOrdinaryWindow, false, false},
        {kTrayModeIconInTray, true, true},
        {kTrayModeNoTaskbarButton, true, false},
    };
    for (const auto& c : cases) {
        SetTrayMode(c.mode);
        EngineWindow window(*session, {});
        ASSERT_TRUE(window.Create(true)) << c.mode;
        const HWND owner = ::GetWindow(window.Handle(), GW_OWNER);
        EXPECT_EQ(owner != nullptr, c.owned) << c.mode;
        if (owner) {
            EXPECT_TRUE(::GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << c.mode;
            EXPECT_FALSE(::IsWindowVisible(owner)) << c.mode;
        }
        EXPECT_EQ(window.Tray().Window() != nullptr, c.icon) << c.mode;
        EXPECT_EQ(session->mainFrame, static_cast<MainFrame*>(&window)) << c.mode;
    }
    EXPECT_EQ(session->mainFrame, nullptr);
}

// The tooltip is the expanded title, cut to what the shell keeps.
TEST_F(MainWindow, TrayTooltipIsTheTitleCutTo63Characters) {
    const struct {
        std::string title;
        std::string tooltip;
    } cases[] = {
        {"%ProductName% Update", "Sample App Update"},
        {std::string(70, 'x'), std::string(63, 'x')},
    };
    session->sessionVariables.Set("%ProductName%", "Sample App");
    SetTrayMode(kTrayModeIconInTray);
    for (const auto& c : cases) {
        session->clientData.windowSettings.title = c.title;
        EngineWindow window(*session, {});
        ASSERT_TRUE(window.Create(true));
        EXPECT_EQ(window.Tray().Tooltip(), c.tooltip);
    }
}

// Whether the shell knows the icon: changing it fails for an unknown icon.
bool ShellKnowsIcon(const TrayIcon& tray) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = tray.Window();
    data.uID = kTrayMenuId;
    data.uFlags = NIF_TIP;
    return ::Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// Where the shell has no taskbar yet, the window is made all the same and the
// log says why; a taskbar that (re)starts and announces itself gets the icon
// again. Wine under Xvfb has a taskbar, so there the shell's loss of the
// icon is made by deleting it behind the icon's back.
TEST_F(MainWindow, TheIconComesBackWhenTheTaskbarStarts) {
    SetTrayMode(kTrayModeIconInTray);
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(true));
    const TrayIcon& tray = window.Tray();
    const bool hasTaskbar = ::FindWindowA("Shell_TrayWnd", nullptr) != nullptr;
    RecordProperty("shell_taskbar", hasTaskbar ? "yes" : "no");
    EXPECT_EQ(tray.Added(), hasTaskbar);
    EXPECT_EQ(session->startupErrors.size(), hasTaskbar ? 0u : 1u);
    if (hasTaskbar) {
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof(data);
        data.hWnd = tray.Window();
        data.uID = kTrayMenuId;
        ASSERT_TRUE(::Shell_NotifyIconA(NIM_DELETE, &data));
        ASSERT_FALSE(ShellKnowsIcon(tray));
    }
    ::SendMessageA(tray.Window(), ::RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_EQ(tray.Added(), hasTaskbar);
    EXPECT_EQ(ShellKnowsIcon(tray), hasTaskbar);
}

// The tray's Minimize hides the window and parks it off the taskbar; Restore
// (the menu, the icon's double click, or the script) brings it back; each is
// offered only when it can act.
TEST_F(MainWindow, MinimizeAndRestoreThroughTheTray) {
    SetTrayMode(kTrayModeIconInTray);
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(false));
    const HWND frame = window.Handle();
    const HWND owner = ::GetWindow(frame, GW_OWNER);
    EXPECT_EQ(MenuEnabled(frame), std::make_pair(false, true));

    ::SendMessageA(frame, WM_COMMAND, kTrayMinimizeCommand, 0);
    EXPECT_FALSE(window.Restored());
    EXPECT_FALSE(::IsWindowVisible(frame));
    EXPECT_NE(::GetWindow(frame, GW_OWNER), owner);
    EXPECT_EQ(MenuEnabled(frame), std::make_pair(true, false));

    ::SendMessageA(window.Tray().Window(), kTrayCallbackMessage, kTrayMenuId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(window.Restored());
    EXPECT_TRUE(::IsWindowVisible(frame));
    EXPECT_EQ(::GetWindow(frame, GW_OWNER), owner);
    EXPECT_EQ(MenuEnabled(frame), std::make_pair(false, true));

    // The system's minimise goes to the tray as well.
    ::SendMessageA(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(window.Restored());
    EXPECT_FALSE(::IsWindowVisible(frame));
    ::SendMessageA(frame, WM_COMMAND, kTrayRestoreCommand, 0);
    EXPECT_TRUE(window.Restored());
    EXPECT_TRUE(::IsWindowVisible(frame));
}

// A right click on the icon opens the tray menu at the cursor, Restore as
// its default item and the items enabled as the window's state allows.
TEST_F(MainWindow, RightClickOpensTheTrayMenu) {
    SetTrayMode(kTrayModeIconInTray);
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(false));
    struct Seen {
        int items = -1;
        UINT defaultItem = 0;
        bool restoreGrayed = false;
        bool minimizeGrayed = true;
    } seen;
    std::thread user([&seen] {
        HWND menuWindow = nullptr;
        for (int i = 0; i < 3000 && !menuWindow; ++i) {
            HWND candidate = ::FindWindowA("#32768", nullptr);
            if (candidate && ::IsWindowVisible(candidate)) menuWindow = candidate;
            else ::Sleep(10);
        }
        if (!menuWindow) return;
        HMENU menu = reinterpret_cast<HMENU>(::SendMessageA(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
        if (menu) {
            seen.items = ::GetMenuItemCount(menu);
            seen.defaultItem = ::GetMenuDefaultItem(menu, FALSE, GMDI_USEDISABLED);
            seen.restoreGrayed = ::GetMenuState(menu, kTrayRestoreCommand, MF_BYCOMMAND) & MF_GRAYED;
            seen.minimizeGrayed = ::GetMenuState(menu, kTrayMinimizeCommand, MF_BYCOMMAND) & MF_GRAYED;
        }
        ::PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    // Returns when the menu closes.
    ::SendMessageA(window.Tray().Window(), kTrayCallbackMessage, kTrayMenuId, WM_RBUTTONUP);
    user.join();
    EXPECT_EQ(seen.items, 4);
    EXPECT_EQ(seen.defaultItem, kTrayRestoreCommand);
    EXPECT_TRUE(seen.restoreGrayed);
    EXPECT_FALSE(seen.minimizeGrayed);
    EXPECT_TRUE(window.Restored());
}

// Application.Minimize and Application.Restore by mode: the tray's commands,
// nothing, or the window's own show states.
TEST_F(MainWindow, ApplicationMinimizeAndRestoreFollowTheMode) {
    const struct {
        int mode;
        bool visibleAfterMinimize;
        bool iconicAfterMinimize;
    } cases[] = {
        {kTrayModeOrdinaryWindow, true, true},
        {kTrayModeIconInTray, false, false},
        {kTrayModeNoTaskbarButton, true, false},
    };
    for (const auto& c : cases) {
        SetTrayMode(c.mode);
        EngineWindow window(*session, {});
        ASSERT_TRUE(window.Create(false));
        const HWND frame = window.Handle();
        ASSERT_EQ(Run("Application.Minimize()\r\ne1 = Application.GetLastError()"), 0);
        EXPECT_EQ(::IsWindowVisible(frame) != FALSE, c.visibleAfterMinimize) << c.mode;
        EXPECT_EQ(::IsIconic(frame) != FALSE, c.iconicAfterMinimize) << c.mode;
        EXPECT_EQ(window.Restored(), c.mode != kTrayModeIconInTray) << c.mode;
        ASSERT_EQ(Run("Application.Restore()\r\ne2 = Application.GetLastError()"), 0);
        EXPECT_TRUE(::IsWindowVisible(frame)) << c.mode;
        EXPECT_FALSE(::IsIconic(frame)) << c.mode;
        EXPECT_TRUE(window.Restored()) << c.mode;
        EXPECT_EQ(Global("e1") + Global("e2"), "00") << c.mode;
    }
}

// Exit from the tray with no session: the frame closes at once and an exit
// is requested; during a session: the script stops and the session ends as
// on request, and only then the frame closes.
TEST_F(MainWindow, TrayExitEndsTheSession) {
    SetTrayMode(kTrayModeIconInTray);
    {
        EngineWindow idle(*session, {});
        ASSERT_TRUE(idle.Create(true));
        ::SendMessageA(idle.Handle(), WM_COMMAND, kTrayExitCommand, 0);
        EXPECT_TRUE(session->exitRequested);
        MSG msg;
        while (::PeekMessageA(&msg, idle.Handle(), 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        EXPECT_FALSE(::IsWindow(idle.Handle()));
    }
    session->exitRequested = false;
    AddScript("Client Script", "while true do Application.Sleep(20) end");
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(true));
    const HWND handle = window.Handle();
    // Posted now, taken when the session first lets messages run.
    ::PostMessageA(handle, WM_COMMAND, kTrayExitCommand, 0);
    ::SendMessageA(handle, kStartSessionMessage, 0, 0);
    EXPECT_TRUE(session->exitRequested);
    EXPECT_FALSE(session->explicitExit);
    EXPECT_EQ(session->processExitCode, 5);
    EXPECT_FALSE(::IsWindow(handle));
}

// Exit while screens show ends the screens and the session, not only the
// screen (whose "On Cancel" would run had the canvas been closed).
TEST_F(MainWindow, TrayExitEndsTheScreensAndTheSession) {
    SetTrayMode(kTrayModeIconInTray);
    AddScreenList();
    AddScript("Client Script", "Screen.Show('Main')\r\nafter = 'ran'");
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(false));
    const HWND handle = window.Handle();
    test::DriveScreens([&] { ::SendMessageA(handle, kStartSessionMessage, 0, 0); },
                       [handle](test::ScreenDriver& driver) {
                           ASSERT_TRUE(driver.WaitForTitle("A"));
                           ::PostMessageA(handle, WM_COMMAND, kTrayExitCommand, 0);
                           EXPECT_TRUE(driver.WaitForNoCanvas());
                       });
    EXPECT_EQ(Global("after"), "");
    EXPECT_EQ(session->processExitCode, 5);
    EXPECT_FALSE(::IsWindow(handle));
}

// Screens shown while the application sits in the tray bring it back the
// tray's way instead of showing the frame behind the tray's back.
TEST_F(MainWindow, ScreensRestoreTheApplicationFromTheTray) {
    SetTrayMode(kTrayModeIconInTray);
    AddScreenList();
    EngineWindow window(*session, {});
    ASSERT_TRUE(window.Create(false));
    const HWND frame = window.Handle();
    window.Minimize();
    ASSERT_FALSE(window.Restored());
    ASSERT_FALSE(::IsWindowVisible(frame));
    bool frameShownWithScreens = false;
    std::vector<test::WindowEvent> events;
    test::DriveScreens([&] { ASSERT_EQ(Run("r = Screen.Show('Main')"), 0); },
                       [&](test::ScreenDriver& driver) {
                           ASSERT_TRUE(driver.WaitForTitle("A"));
                           frameShownWithScreens = ::IsWindowVisible(frame) != FALSE;
                           events = driver.Record().Events();
                           driver.Click(100);
                       });
    EXPECT_TRUE(frameShownWithScreens);
    // The frame came back before the screens showed.
    auto shown = [&](const std::function<bool(const test::WindowEvent&)>& which) {
        return std::find_if(events.begin(), events.end(), [&](const test::WindowEvent& event) {
                   return event.kind == test::WindowEventKind::kShown && which(event);
               }) - events.begin();
    };
    const auto frameShown = shown([frame](const test::WindowEvent& event) { return event.window == frame; });
    const auto canvasShown =
        shown([](const test::WindowEvent& event) { return event.className == "NovabridgeScreenCanvas"; });
    EXPECT_LT(frameShown, canvasShown);
    EXPECT_LT(canvasShown, static_cast<std::ptrdiff_t>(events.size()));
    EXPECT_TRUE(window.Restored());
    EXPECT_EQ(Global("r"), "10");
}

// The engine itself in the tray mode: the script minimises it into the tray,
// asks the user something while it sits there, restores it and ends.
TEST(MainWindowEngine, TrayModeSessionRunsThroughMinimizeAndRestore) {
    test::TestFolder folder;
    ProjectData project = test::ProjectRunning(
        "Application.Minimize()\r\n"
        "Dialog.Message('Tray', 'in the tray')\r\n"
        "Application.Restore()\r\n"
        "Application.Exit(7)\r\n",
        folder / "update.log");
    project.clientData.windowSettings.trayMode = kTrayModeIconInTray;
    ASSERT_TRUE(test::WriteEngineDataFile(folder, project));
    const WatchResult result = test::RunEngineIn(folder, "");
    ASSERT_TRUE(result.started) << result.error;
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 7u);
    ASSERT_EQ(result.dialogs.size(), 1u);
    EXPECT_EQ(result.dialogs[0].text, "in the tray");
    const bool hasTaskbar = ::FindWindowA("Shell_TrayWnd", nullptr) != nullptr;
    const std::string log = test::ReadWholeFile(folder / "update.log");
    EXPECT_EQ(log.find("tray icon could not be added") == std::string::npos, hasTaskbar) << log;
}

}  // namespace
}  // namespace nb

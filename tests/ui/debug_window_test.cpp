// The "Debug" dialog as a real window, and the Debug actions that write to it.
#include "ui/dialogs/debug_window.h"

#include <gtest/gtest.h>

#include "action_fixture.h"

namespace nb {
namespace {

// Returns a child control's rectangle in the dialog's client coordinates. GetWindowRect gives
// screen coordinates, and MapWindowPoints from the desktop (nullptr) converts both corners, which
// it treats as two POINTs, into the dialog's client space.
RECT ChildRect(HWND dialog, int id) {
    RECT rect;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Each test gets a new dialog: the constructor creates it and records in `created` whether that
// worked, so every test asserts `created` first and stops early instead of probing a null handle.
// The destructor destroys it, so no test sees another test's window or text.
class DebugDialog : public test::ActionFixture {
protected:
    DebugDialog() { created = session->debugWindow.Create(); }
    ~DebugDialog() override { session->debugWindow.Destroy(); }
    HWND Dialog() const { return session->debugWindow.Handle(); }
    bool Visible() const { return ::IsWindowVisible(Dialog()) != 0; }

    bool created = false;
};

TEST_F(DebugDialog, IsAHiddenTopMostResizableDialogCaptionedDebug) {
    ASSERT_TRUE(created);
    char className[32] = {}, caption[32] = {}, button[32] = {};
    ::GetClassNameA(Dialog(), className, sizeof className);
    ::GetWindowTextA(Dialog(), caption, sizeof caption);
    ::GetDlgItemTextA(Dialog(), DebugWindow::kCloseId, button, sizeof button);
    // "#32770" is the system dialog class, so the window is a real dialog box rather than a custom
    // window class.
    EXPECT_STREQ(className, "#32770");
    EXPECT_STREQ(caption, "Debug");
    EXPECT_STREQ(button, "Close");
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(::GetWindowLongA(Dialog(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(::GetWindowLongA(Dialog(), GWL_STYLE) & WS_THICKFRAME);
    const LONG editStyle = ::GetWindowLongA(::GetDlgItem(Dialog(), DebugWindow::kEditId), GWL_STYLE);
    EXPECT_EQ(editStyle & (ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL),
              ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL);

    // WM_GETMINMAXINFO is sent directly with a zeroed structure, so the two expected values can
    // come only from the dialog's own handler filling in the minimum tracking size.
    MINMAXINFO info{};
    ::SendMessageA(Dialog(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 150);
    EXPECT_EQ(info.ptMinTrackSize.y, 250);
}

TEST_F(DebugDialog, ResizingKeepsTheButtonsBottomGapAndTheEditsMargins) {
    ASSERT_TRUE(created);
    // Five distances: space under the Close button, right margin of the text, gap between text and
    // button, and the text's left and top offsets. If they stay equal after growing to 520 by 430
    // and shrinking to 300 by 260, the text box is anchored on all four sides and the button moves
    // with the bottom edge.
    auto gaps = [&] {
        RECT client;
        ::GetClientRect(Dialog(), &client);
        const RECT edit = ChildRect(Dialog(), DebugWindow::kEditId);
        const RECT button = ChildRect(Dialog(), DebugWindow::kCloseId);
        return std::vector<long>{client.bottom - button.bottom, client.right - edit.right, button.top - edit.bottom,
                                 edit.left, edit.top};
    };
    const std::vector<long> before = gaps();
    ::SetWindowPos(Dialog(), nullptr, 0, 0, 520, 430, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(gaps(), before);
    ::SetWindowPos(Dialog(), nullptr, 0, 0, 300, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(gaps(), before);
}

TEST_F(DebugDialog, CloseEscapeAndTheCloseBoxOnlyHideIt) {
    ASSERT_TRUE(created);
    const HWND edit = ::GetDlgItem(Dialog(), DebugWindow::kEditId);
    const HWND button = ::GetDlgItem(Dialog(), DebugWindow::kCloseId);
    struct Case {
        const char* label;
        HWND target;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"Close button", button, BM_CLICK, 0},
        {"Escape in the text", edit, WM_KEYDOWN, VK_ESCAPE},
        {"Escape on the button", button, WM_KEYDOWN, VK_ESCAPE},
        {"close box", Dialog(), WM_CLOSE, 0},
    };
    // Each case shows the dialog again first, so a case that hid it cannot make the next case
    // pass. Exists() staying true shows that the window was hidden, not destroyed.
    for (const Case& c : cases) {
        session->debugWindow.Show(true);
        ASSERT_TRUE(Visible()) << c.label;
        ::SendMessageA(c.target, c.message, c.wParam, 0);
        EXPECT_FALSE(Visible()) << c.label;
        EXPECT_TRUE(session->debugWindow.Exists()) << c.label;
    }
}

TEST_F(DebugDialog, TheDebugActionsShowPrintAndClearIt) {
    ASSERT_TRUE(created);
    // The expected text "one 2\r\nthree" shows that Print adds no line break or separator of its
    // own and that printing {} adds nothing. The only line break comes from the escaped \r\n
    // inside the last script string.
    ASSERT_EQ(Run("Debug.ShowWindow()\r\nDebug.Print('one ')\r\nDebug.Print(2)\r\nDebug.Print({})\r\n"
                  "Debug.Print('\\r\\nthree')"),
              0);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(session->debugWindow.Text(), "one 2\r\nthree");
    ASSERT_EQ(Run("Debug.Clear()\r\nDebug.ShowWindow(false)"), 0);
    EXPECT_EQ(session->debugWindow.Text(), "");
    EXPECT_FALSE(Visible());
    // An argument that is not a boolean still shows the window.
    ASSERT_EQ(Run("Debug.ShowWindow('not a boolean')"), 0);
    EXPECT_TRUE(Visible());

    // Without the dialog the actions do nothing, and fail nothing.
    session->debugWindow.Destroy();
    // After Destroy the actions still return 0, and no text collects for a window that is gone.
    ASSERT_EQ(Run("Debug.ShowWindow(true)\r\nDebug.Print('x')\r\nDebug.Clear()"), 0);
    EXPECT_EQ(session->debugWindow.Text(), "");
}

// As start-up makes it: no window until a script first shows it; what was
// printed before is in it then, and the actions work on it as on one made at once.
class DebugDialogOnFirstShow : public test::ActionFixture {
protected:
    ~DebugDialogOnFirstShow() override { session->debugWindow.Destroy(); }
};

// CreateOnFirstShow defers the window. The script's Clear drops 'gone', and ShowWindow(false)
// makes no window: Exists() is true but Handle() is null, while the printed text is kept. The
// first real ShowWindow then builds the dialog, which already holds "one 2", and later Prints
// append to it. A second CreateOnFirstShow, followed by Destroy before any show, discards the
// buffered "x", and later actions neither make a window nor keep text.
TEST_F(DebugDialogOnFirstShow, IsMadeWhenFirstShownWithWhatWasPrinted) {
    DebugWindow& debug = session->debugWindow;
    debug.CreateOnFirstShow();
    ASSERT_EQ(Run("Debug.Print('gone')\r\nDebug.Clear()\r\nDebug.Print('one ')\r\nDebug.Print(2)\r\n"
                  "Debug.ShowWindow(false)"),
              0);
    EXPECT_TRUE(debug.Exists());
    EXPECT_EQ(debug.Handle(), nullptr);
    EXPECT_EQ(debug.Text(), "one 2");

    ASSERT_EQ(Run("Debug.ShowWindow()\r\nDebug.Print('\\r\\nthree')"), 0);
    ASSERT_NE(debug.Handle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(debug.Handle()));
    char caption[32] = {};
    ::GetWindowTextA(debug.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Debug");
    EXPECT_TRUE(::GetWindowLongA(debug.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(debug.Text(), "one 2\r\nthree");

    // Gone before it was ever shown: nothing is made, nothing is kept.
    debug.CreateOnFirstShow();
    debug.Append("x");
    debug.Destroy();
    EXPECT_FALSE(debug.Exists());
    ASSERT_EQ(Run("Debug.ShowWindow(true)\r\nDebug.Print('y')"), 0);
    EXPECT_EQ(debug.Handle(), nullptr);
    EXPECT_EQ(debug.Text(), "");
}

}  // namespace
}  // namespace nb

/*
 * Runs the Window script actions on a top-level window that the fixture creates hidden, at 20,30
 * and 240 by 160, under a unique title. The prelude publishes the handle as the number W and the
 * title as T, so the scripts can pass the handle and use tostring(W) as the key into the
 * enumeration tables. The tests then check the window's state through Win32 calls such as
 * IsWindow, IsWindowVisible and GetWindowLongA. Error 2000 marks a handle that is no window.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "action_fixture.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/message_pump.h"
#include "window_host_process.h"

namespace nb {
namespace {

using test::ActionCase;

// Each test acts on a window it makes itself, hidden at first; W holds its handle.
class WindowActions : public test::ActionFixture {
protected:
    WindowActions() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "NbWindowActionsTest";
        ::RegisterClassA(&windowClass);
        title_ = "Novabridge window test " + std::to_string(::GetTickCount());
        window_.reset(::CreateWindowExA(0, windowClass.lpszClassName, title_.c_str(), WS_OVERLAPPEDWINDOW, 20, 30, 240,
                                        160, nullptr, nullptr, windowClass.hInstance, nullptr));
        prelude = "W = " + HandleText(window_.get()) + "\r\nT = [[" + title_ + "]]\r\n";
    }

    static std::string HandleText(HWND window) {
        // The handle is written as a signed decimal integer, the form the scripts pass back as a
        // number.
        return std::to_string(static_cast<long long>(reinterpret_cast<INT_PTR>(window)));
    }

    unique_hwnd window_;
    std::string title_;
};

TEST_F(WindowActions, PositionAndSizeChangeIndependently) {
    ASSERT_TRUE(window_);
    const ActionCase cases[] = {
        {"Window.SetPos(W, 40, 50)", "nil", 0},
        {"Window.GetPos(W).X .. ',' .. Window.GetPos(W).Y", "40,50", 0},
        {"Window.GetSize(W).Width .. 'x' .. Window.GetSize(W).Height", "240x160", 0},
        {"Window.SetSize(W, 300, 200)", "nil", 0},
        {"Window.GetSize(W).Width .. 'x' .. Window.GetSize(W).Height", "300x200", 0},
        {"Window.GetPos(W).X .. ',' .. Window.GetPos(W).Y", "40,50", 0},
    };
    ExpectCases(cases);
}

TEST_F(WindowActions, ShowStatesReportAWindowThatWasHidden) {
    ASSERT_TRUE(window_);
    // An action on the hidden window still sets its own code (2001 to 2004), yet it still acts:
    // after Maximize, Minimize or Restore the next Hide returns 0, because the window is then
    // visible. Show twice in a row returns 0 both times, and the window ends visible.
    const ActionCase cases[] = {
        {"Window.Hide(W)", "nil", 2001},
        {"Window.Maximize(W)", "nil", 2002},
        {"Window.Hide(W)", "nil", 0},
        {"Window.Minimize(W)", "nil", 2003},
        {"Window.Hide(W)", "nil", 0},
        {"Window.Restore(W)", "nil", 2004},
        {"Window.Show(W)", "nil", 0},
        {"Window.Show(W)", "nil", 0},
        {"Window.Restore(W)", "nil", 0},
    };
    ExpectCases(cases);
    EXPECT_TRUE(::IsWindowVisible(window_.get()));
}

TEST_F(WindowActions, ListsFollowTitlesAndVisibility) {
    ASSERT_TRUE(window_);
    // With no argument only visible windows are listed, so the hidden window is absent. The "or
    // {}" keeps the case from indexing nil if the call returns none. A window with an empty title
    // is left out even when hidden windows are included, and a 5000-character title comes back
    // whole.
    const ActionCase cases[] = {
        {"(Window.EnumerateTitles() or {})[tostring(W)]", "nil", 0},
        {"Window.EnumerateTitles(false)[tostring(W)] == T", "true", 0},
        {"Window.Show(W)", "nil", 0},
        {"Window.EnumerateTitles()[tostring(W)] == T", "true", 0},
        {"Window.SetText(W, 'Renamed by the script')", "nil", 0},
        {"Window.EnumerateTitles(true)[tostring(W)]", "Renamed by the script", 0},
        {"Window.SetText(W, '')", "nil", 0},
        {"Window.EnumerateTitles(false)[tostring(W)]", "nil", 0},
        {"Window.SetText(W, string.rep('t', 5000))", "nil", 0},
        {"string.len(Window.EnumerateTitles()[tostring(W)])", "5000", 0},
    };
    ExpectCases(cases);
    // Added after the cases, since the prelude is only read by scripts that run later.
    prelude += "P = [[" + test::ToUpper(ModuleFileName(nullptr)) + "]]\r\n";
    Expect("string.upper(Window.EnumerateProcesses()[tostring(W)]) == P", "true", 0);
    Expect("string.upper(Window.EnumerateProcesses(false)[tostring(W)]) == P", "true", 0);
}

TEST_F(WindowActions, OrderTakesTheSpecialPlaces) {
    ASSERT_TRUE(window_);
    // WS_EX_TOPMOST in the extended style shows whether the window is topmost.
    auto topmost = [this] { return (::GetWindowLongA(window_.get(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    // -1 makes the window topmost and -2 takes that away; 1 and 0 reorder it without making it
    // topmost again.
    Expect("Window.SetOrder(W, -1)", "nil", 0);
    EXPECT_TRUE(topmost());
    Expect("Window.SetOrder(W, -2)", "nil", 0);
    EXPECT_FALSE(topmost());
    Expect("Window.SetOrder(W, 1)", "nil", 0);
    Expect("Window.SetOrder(W, 0)", "nil", 0);
    EXPECT_FALSE(topmost());
}

TEST_F(WindowActions, HandlesThatAreNoWindowsSet2000) {
    // Zero, an arbitrary number, a negative value and 1e300, which cannot be a handle at all, must
    // each give 2000 on every action.
    const ActionCase cases[] = {
        {"Window.GetPos(0)", "nil", 2000},
        {"Window.GetSize(123456789)", "nil", 2000},
        {"Window.GetPos(-5)", "nil", 2000},
        {"Window.GetPos(1e300)", "nil", 2000},
        {"Window.SetPos(0, 1, 2)", "nil", 2000},
        {"Window.SetSize(0, 1, 2)", "nil", 2000},
        {"Window.Show(0)", "nil", 2000},
        {"Window.Hide(0)", "nil", 2000},
        {"Window.Maximize(0)", "nil", 2000},
        {"Window.Minimize(0)", "nil", 2000},
        {"Window.Restore(0)", "nil", 2000},
        {"Window.SetText(0, 'x')", "nil", 2000},
        {"Window.SetOrder(0, 0)", "nil", 2000},
        {"Window.Close(0)", "nil", 2000},
    };
    ExpectCases(cases);
}

TEST_F(WindowActions, CloseModeZeroAsksTheWindowToClose) {
    ASSERT_TRUE(window_);
    Expect("Window.Close(W, 7)", "nil", 0);  // other modes do nothing
    // The close request is queued as a message, so the queue is drained before checking whether
    // the window still exists.
    DrainMessageQueue();
    EXPECT_TRUE(::IsWindow(window_.get()));
    // With no mode given the window is asked to close; DefWindowProcA handles the request by
    // destroying it.
    Expect("Window.Close(W)", "nil", 0);
    DrainMessageQueue();
    EXPECT_FALSE(::IsWindow(window_.get()));
}

TEST_F(WindowActions, CloseModeOneEndsTheOwningProcess) {
    test::WindowHostProcess host("Novabridge close test " + std::to_string(::GetTickCount()));
    ASSERT_TRUE(host.window());
    prelude += "H = " + HandleText(host.window()) + "\r\n";
    Expect("Window.Close(H, 1)", "nil", 0);
    // The child process owning the window must exit with code 0 once mode 1 is used.
    EXPECT_EQ(host.WaitForExit(), 0u);
}

TEST_F(WindowActions, MissingArgumentsEndTheScript) {
    EXPECT_EQ(Run("Window.SetPos(W, 1)"), 1);
    EXPECT_TRUE(LogHas("Error\tScript: Client Script, Line 3: 3 arguments required. (-1)")) << LogText();
    EXPECT_EQ(Run("Window.SetText(W, {})"), 1);
    EXPECT_TRUE(LogHas("Argument 2 must be of type string. (-1)")) << LogText();
    EXPECT_EQ(Run("Window.EnumerateTitles('yes')"), 1);
    EXPECT_TRUE(LogHas("Argument 1 must be of type boolean. (-1)")) << LogText();
}

}  // namespace
}  // namespace nb

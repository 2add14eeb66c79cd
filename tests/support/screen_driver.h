#pragma once
// Drives the screens of this process from a second thread, as a user would:
// it finds the canvas, reads its child windows, clicks them, presses keys and
// reads painted pixels. The thread that shows the screens runs the session's
// script meanwhile; the driver never touches the session.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace nb::test {

struct ChildWindowState {
    std::string className;
    std::string text;
    int id = 0;
    bool visible = false;
    bool enabled = false;
    RECT rect{};  // canvas client coordinates
};

class ScreenDriver {
public:
    explicit ScreenDriver(DWORD uiThread) : uiThread_(uiThread) {}

    // The canvas of this process, or null while none is visible.
    HWND Canvas() const;
    // Waits until the canvas's title is the text; false after the timeout.
    bool WaitForTitle(const std::string& title, int timeoutMs = 30000) const;
    bool WaitForNoCanvas(int timeoutMs = 30000) const;
    std::string Title() const;
    std::vector<ChildWindowState> Children() const;
    const ChildWindowState* Child(int id, std::vector<ChildWindowState>& children) const;
    // A click as the button's own message loop would make it.
    void Click(int id) const;
    // A key pressed in the window that has the focus.
    void PressKey(WPARAM key) const;
    // The colour painted at a point of the canvas's client area.
    COLORREF Pixel(int x, int y) const;
    // The message box of this process with that text: pressed with IDOK.
    bool AnswerMessageBox(const std::string& text, int timeoutMs = 30000) const;
    // Ends a list left open by a failed test, so the test can finish.
    void EndRun(int code) const;

private:
    DWORD uiThread_;
};

// Runs the driver body on a thread of its own while the caller's body shows
// the screens; the driver ends a list it leaves open.
void DriveScreens(const std::function<void()>& show, const std::function<void(ScreenDriver&)>& drive);

}  // namespace nb::test

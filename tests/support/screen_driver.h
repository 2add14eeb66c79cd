#pragma once
// Drives the screens of this process from a second thread, as a user would:
// it finds the canvas, reads its child windows, clicks them, presses keys and
// reads painted pixels. The thread that shows the screens runs the session's
// script meanwhile; the driver never touches the session.
//
// What the screens did is recorded on their own thread as it happens (see
// window_record.h): every screen shown (its title, in order), every window
// created, shown, focused and destroyed. The waits read that record, so a
// screen that shows for a millisecond is seen on a fast machine as on a slow
// one, and a test can assert the whole sequence ("Working", "Done", ...).
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "window_record.h"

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
    // Records the windows of the calling thread, which must be `uiThread`:
    // the thread that shows the screens.
    explicit ScreenDriver(DWORD uiThread);

    // The canvas of this process, or null while none is visible.
    HWND Canvas() const;
    // Waits until a screen with the title has been shown since the last
    // action (Click, PressKey, Post, EndRun) or since the title last waited
    // for, whichever is later, or is still shown once the thread has handled
    // the action; then until the thread has finished showing it. False after
    // the timeout or when the run ended without it.
    bool WaitForTitle(const std::string& title, int timeoutMs = 30000) const;
    // Waits until the canvases shown so far are all gone.
    bool WaitForNoCanvas(int timeoutMs = 30000) const;
    std::string Title() const;
    std::vector<ChildWindowState> Children() const;
    const ChildWindowState* Child(int id, std::vector<ChildWindowState>& children) const;
    // A click as the button's own message loop would make it.
    void Click(int id) const;
    // A key pressed in the window that has the focus.
    void PressKey(WPARAM key) const;
    // Posts a message to a window of the screens, as an action.
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    // The colour painted at a point of the canvas's client area.
    COLORREF Pixel(int x, int y) const;
    // The message box of this process with that text: pressed with IDOK.
    bool AnswerMessageBox(const std::string& text, int timeoutMs = 30000) const;
    // Ends a list left open by a failed test, so the test can finish.
    void EndRun(int code) const;

    // The record of the run, from the driver's start.
    const WindowRecord& Record() const { return record_; }
    // Where the record stands now: an index for the waits below.
    std::size_t Mark() const { return record_.Size(); }
    // Every title the canvas took since the driver started, one per screen
    // shown, in order.
    std::vector<std::string> TitlesShown() const;
    // Waits until the titles shown since the driver started hold `titles`
    // one right after the other, and the thread has finished showing the
    // last of them.
    bool WaitForTitles(const std::vector<std::string>& titles, int timeoutMs = 30000) const;
    // Waits until the canvas has taken the title at or after the index; the
    // index of that event, or WindowRecord::npos.
    std::size_t WaitForTitleShown(const std::string& title, std::size_t afterIndex, int timeoutMs = 30000) const;
    // Waits for the first event since the last action that `match` accepts,
    // then until the thread has handled what was posted before; its index,
    // or WindowRecord::npos.
    std::size_t WaitForEvent(const std::function<bool(const WindowEvent&)>& match, int timeoutMs = 30000) const;
    // The control id that got the focus last, once `accept` takes it after
    // the thread has handled what was posted to it; otherwise what had the
    // focus when the wait gave up (0: no control).
    int WaitForFocus(const std::function<bool(int id)>& accept, int timeoutMs = 30000) const;
    bool WaitForFocus(int id, int timeoutMs = 30000) const;
    // Waits until the canvas has painted itself since it took its latest title.
    bool WaitForPaint(int timeoutMs = 30000) const;
    // Waits until the screens' thread has handled every message posted to it
    // so far (and what they posted in turn before it got to this request).
    bool Settle(int timeoutMs = 30000) const;
    // Runs `call` on the screens' thread between two of its messages.
    bool OnUiThread(const std::function<void()>& call, int timeoutMs = 30000) const;

    // Said by the screens' thread when it shows no more.
    void RunEnded() { record_.Finish(); }

private:
    void Acted() const;

    mutable WindowRecord record_;
    // Where the waits for a title or an event start: the last action, or the
    // title last found.
    mutable std::size_t searchFrom_ = 0;
};

// Runs the driver body on a thread of its own while the caller's body shows
// the screens; the driver ends a list it leaves open.
void DriveScreens(const std::function<void()>& show, const std::function<void(ScreenDriver&)>& drive);

}  // namespace nb::test

/*
 * Lets a second thread drive this process's screens: it finds the visible canvas by walking the
 * top-level windows, reads or acts on its children, and posts clicks, keys and messages to the
 * screens' thread. Each action first moves searchFrom_ to the end of the window record, so later
 * waits see only what followed it, and a found title or event moves it up to that event. Waits
 * read the record rather than the live windows, and most end with Settle so the screens' thread
 * has handled what came before. DriveScreens runs the drive body on a new thread while the caller
 * shows the screens, then marks the record finished and joins.
 */
#include "screen_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

namespace nb::test {

namespace {

constexpr char kCanvasClass[] = "NovabridgeScreenCanvas";
// Posted by EndRun to the canvas, with the run's code in wParam.
constexpr UINT kEndScreensMessage = WM_USER + 30;
constexpr std::size_t npos = WindowRecord::npos;

bool IsCanvas(const WindowEvent& event) { return event.className == kCanvasClass; }

// A title is a text change recorded on a canvas; TitlesShown and every title wait go by this test
// alone.
bool IsTitle(const WindowEvent& event) { return event.kind == WindowEventKind::kText && IsCanvas(event); }

// Text longer than the buffer comes back cut short, so titles are compared only up to 1023
// characters.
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
    // Stays null when no window qualifies.
    HWND found = nullptr;
};

// Windows of other processes, of another class or refused by the predicate let the enumeration go
// on; the first match is stored and FALSE stops it there.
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

// EnumWindows visits top-level windows only, so children of the canvas are never found this way.
HWND FindWindowOfProcess(const char* className, std::function<bool(HWND)> accept) {
    WindowSearch search{className, std::move(accept)};
    ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Milliseconds left until the deadline, clamped at 0 rather than negative once it has passed.
int Remaining(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ScreenDriver::ScreenDriver(DWORD uiThread) {
    // The hooks belong to the thread that sets them: the screens' thread.
    EXPECT_EQ(uiThread, record_.Thread()) << "construct the driver on the thread that shows the screens";
}

// Only a visible canvas counts, so one that is hidden while being built or torn down gives null.
HWND ScreenDriver::Canvas() const {
    return FindWindowOfProcess(kCanvasClass, [](HWND window) { return ::IsWindowVisible(window) != 0; });
}

std::string ScreenDriver::Title() const {
    HWND canvas = Canvas();
    return canvas ? WindowText(canvas) : std::string();
}

// Everything recorded before this point, even a matching title, no longer satisfies WaitForTitle,
// WaitForEvent or AnswerMessageBox.
void ScreenDriver::Acted() const { searchFrom_ = record_.Size(); }

// Reads the whole record from index 0, so titles from before the last action are included.
std::vector<std::string> ScreenDriver::TitlesShown() const {
    std::vector<std::string> titles;
    for (const WindowEvent& event : record_.Events())
        if (IsTitle(event)) titles.push_back(event.text);
    return titles;
}

// Unlike WaitForTitle, this neither moves searchFrom_ nor settles; the caller picks the start, for
// example from Mark().
std::size_t ScreenDriver::WaitForTitleShown(const std::string& title, std::size_t afterIndex, int timeoutMs) const {
    return record_.WaitFor(
        afterIndex, [&](const WindowEvent& event) { return IsTitle(event) && event.text == title; }, timeoutMs);
}

bool ScreenDriver::WaitForTitle(const std::string& title, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto isThisTitle = [&](const WindowEvent& event) { return IsTitle(event) && event.text == title; };
    // Each pass tries three ways: a match recorded since searchFrom_, the title current before the
    // last action with no newer one after it, or a wait for the next title before looking again.
    for (;;) {
        const std::size_t found = record_.WaitFor(searchFrom_, isThisTitle, 0);
        if (found != npos) {
            // Set to the event itself, not past it, so waiting twice for the same title after one
            // action finds the same event.
            searchFrom_ = found;
            // The title comes before "On Preload", the show and the focus.
            Settle(Remaining(deadline));
            return true;
        }
        const std::vector<WindowEvent> events = record_.Events();
        const auto latest = std::find_if(events.rbegin(), events.rend(), IsTitle);
        // rend() minus latest is one more than the event's index: a title at index 4 with
        // searchFrom_ at 5 gives 5 <= 5, so it was shown before the action.
        const bool shownBefore = latest != events.rend() && latest->text == title &&
                                 static_cast<std::size_t>(events.rend() - latest) <= searchFrom_;
        if (shownBefore) {
            // The screen shown before the last action still counts once the
            // thread has handled the action and shown no other.
            Settle(Remaining(deadline));
            // A title recorded during the settle means the action led elsewhere; the loop judges
            // that one instead.
            if (record_.WaitFor(searchFrom_, IsTitle, 0) == npos) return true;
            continue;
        }
        // Waits from the end of this snapshot for any new title, then looks again from the top;
        // npos ends the wait as failed.
        if (record_.WaitFor(events.size(), IsTitle, Remaining(deadline)) == npos) return false;
    }
}

bool ScreenDriver::WaitForTitles(const std::vector<std::string>& titles, int timeoutMs) const {
    if (titles.empty()) return true;
    std::vector<std::string> shown;
    // The predicate keeps each title it is handed in shown and matches when the last titles.size()
    // of them equal titles, so {"B", "C"} over A, B, C matches at C.
    const std::size_t found = record_.WaitFor(
        0,
        [&](const WindowEvent& event) {
            if (!IsTitle(event)) return false;
            shown.push_back(event.text);
            return shown.size() >= titles.size() &&
                   std::equal(titles.begin(), titles.end(), shown.end() - static_cast<std::ptrdiff_t>(titles.size()));
        },
        timeoutMs);
    if (found == npos) return false;
    // max keeps a later action's mark from being moved back to an older title.
    searchFrom_ = std::max(searchFrom_, found);
    // Settle gets the whole timeout again, not what is left of it.
    Settle(timeoutMs);
    return true;
}

bool ScreenDriver::WaitForNoCanvas(int timeoutMs) const {
    // Replays the recorded creations and destructions of canvases into the live set; the wait
    // below goes on from the snapshot's end with the same set, so no event is counted twice.
    const std::vector<WindowEvent> events = record_.Events();
    std::set<HWND> live;
    for (const WindowEvent& event : events) {
        if (!IsCanvas(event)) continue;
        if (event.kind == WindowEventKind::kCreated) live.insert(event.window);
        else if (event.kind == WindowEventKind::kDestroyed) live.erase(event.window);
    }
    // True at once when every canvas created so far is gone, or none was ever created.
    if (live.empty()) return true;
    return record_.WaitFor(
               events.size(),
               [&](const WindowEvent& event) {
                   if (!IsCanvas(event)) return false;
                   if (event.kind == WindowEventKind::kCreated) live.insert(event.window);
                   else if (event.kind == WindowEventKind::kDestroyed) live.erase(event.window);
                   return live.empty();
               },
               timeoutMs) != npos;
}

std::size_t ScreenDriver::WaitForEvent(const std::function<bool(const WindowEvent&)>& match, int timeoutMs) const {
    // Events before the last action or the last found event are ignored, and the found index
    // becomes the new start.
    const std::size_t found = record_.WaitFor(searchFrom_, match, timeoutMs);
    if (found == npos) return npos;
    searchFrom_ = found;
    Settle(timeoutMs);
    return found;
}

int ScreenDriver::WaitForFocus(const std::function<bool(int id)>& accept, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto isFocus = [](const WindowEvent& event) { return event.kind == WindowEventKind::kFocused; };
    // Each pass settles, then takes the latest focus event; it returns once accept takes that id,
    // or when no further focus event comes before the deadline.
    for (;;) {
        // A click on the control that has the focus already changes nothing:
        // what counts is where the focus went last.
        Settle(Remaining(deadline));
        const std::vector<WindowEvent> events = record_.Events();
        const auto last = std::find_if(events.rbegin(), events.rend(), isFocus);
        // A focused top-level window, or no focus event at all, reads as 0; a focused control with
        // id 1002 reads as 1002.
        const int focused = last == events.rend() || last->topLevel ? 0 : last->id;
        if (accept(focused) || record_.WaitFor(events.size(), isFocus, Remaining(deadline)) == npos)
            return focused;
    }
}

bool ScreenDriver::WaitForFocus(int id, int timeoutMs) const {
    // A timeout returns the last id seen, which differs from id, so only an accepted focus gives
    // true.
    return WaitForFocus([id](int focused) { return focused == id; }, timeoutMs) == id;
}

bool ScreenDriver::WaitForPaint(int timeoutMs) const {
    // Starts at the latest title in the whole record, or at searchFrom_ when none was recorded, so
    // a paint from before the current screen took its title does not count.
    std::size_t lastTitle = searchFrom_;
    const std::vector<WindowEvent> events = record_.Events();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (IsTitle(events[i])) lastTitle = i;
    const std::size_t found = record_.WaitFor(
        lastTitle,
        [](const WindowEvent& event) { return event.kind == WindowEventKind::kPaint && IsCanvas(event); },
        timeoutMs);
    // Settle runs only once a paint was found.
    return found != npos && Settle(timeoutMs);
}

bool ScreenDriver::Settle(int timeoutMs) const { return record_.Settle(timeoutMs); }

bool ScreenDriver::OnUiThread(const std::function<void()>& call, int timeoutMs) const {
    return record_.OnThread(call, timeoutMs);
}

// Lists only the canvas's direct children in z-order, not windows nested inside them; empty while
// no canvas is visible.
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
    // The returned pointer points into children, so it holds only until that vector is changed; a
    // hidden control with the id gives null.
    children = Children();
    for (const ChildWindowState& child : children)
        if (child.id == id && child.visible) return &child;
    return nullptr;
}

void ScreenDriver::Click(int id) const {
    // Posted, not sent, so this returns before the click is handled; with no canvas nothing is
    // posted, yet the action mark still moves.
    Acted();
    if (HWND canvas = Canvas()) ::PostMessageA(::GetDlgItem(canvas, id), BM_CLICK, 0, 0);
}

void ScreenDriver::PressKey(WPARAM key) const {
    Acted();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(record_.Thread(), &info);
    // Keys go to the focused window of the screens' thread, or to the canvas when it has none.
    HWND target = info.hwndFocus ? info.hwndFocus : Canvas();
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

void ScreenDriver::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    Acted();
    ::PostMessageA(window, message, wParam, lParam);
}

// GetPixel gives CLR_INVALID for a point outside the clipping region.
COLORREF ScreenDriver::Pixel(int x, int y) const {
    HWND canvas = Canvas();
    HDC dc = ::GetDC(canvas);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(canvas, dc);
    return colour;
}

bool ScreenDriver::AnswerMessageBox(const std::string& text, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Looks at each top-level dialog-class window shown from searchFrom_ on, and answers the first
    // with a child window holding the text; a box with other text is skipped by looking after it.
    for (std::size_t from = searchFrom_;;) {
        const std::size_t shown = record_.WaitFor(
            from,
            [](const WindowEvent& event) {
                return event.kind == WindowEventKind::kShown && event.topLevel && event.className == "#32770";
            },
            Remaining(deadline));
        if (shown == npos) return false;
        const HWND box = record_.Events(shown).front().window;
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (WindowText(child) != text) continue;
            // The mark moves before the post, so later waits start past this box.
            Acted();
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        }
        from = shown + 1;
    }
}

void ScreenDriver::EndRun(int code) const {
    Acted();
    // With no visible canvas nothing is posted, yet the action mark still moves.
    if (HWND canvas = Canvas()) ::PostMessageA(canvas, kEndScreensMessage, static_cast<WPARAM>(code), 0);
}

void DriveScreens(const std::function<void()>& show, const std::function<void(ScreenDriver&)>& drive) {
    // The caller's thread shows the screens, so the driver is built here where the record belongs
    // to it.
    ScreenDriver driver(::GetCurrentThreadId());
    std::thread thread([&] {
        drive(driver);
        // After the drive body, the canvases get 20 s to go; after that a failure is added and
        // EndRun(99) is posted about every 100 ms until they go or the record is finished.
        if (!driver.WaitForNoCanvas(20000)) {
            ADD_FAILURE() << "the screens were still shown when the driver was done";
            while (!driver.Record().Finished() && !driver.WaitForNoCanvas(100)) driver.EndRun(99);
        }
    });
    show();
    // Marking the record finished also ends the EndRun loop on the driver thread, so the join
    // below can complete.
    driver.RunEnded();
    thread.join();
}

}  // namespace nb::test

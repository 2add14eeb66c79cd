/*
 * Watches the windows of a thread through three thread-local hooks and copies what they see into
 * every WindowRecord built on that thread. The global map, guarded by one mutex, holds each
 * thread's hooks and its list of records. Hooks turn window messages into WindowEvents and hand
 * them to Add, which wakes waiters on other threads. The retrieval hook also passes each removed
 * message to Take. That is how a call queued from another thread runs here: a registered thread
 * message carries the call's number and the record, and Take runs every pending call up to that
 * number.
 */
#include "window_record.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "sys/handle.h"

namespace nb::test {

namespace {

// Gives unique_any the empty value and the unhook call for an HHOOK.
struct HookTraits {
    using type = HHOOK;
    static type invalid() { return nullptr; }
    static void close(type hook) { ::UnhookWindowsHookEx(hook); }
};
using unique_hhook = unique_any<HookTraits>;

// One set of hooks per thread, shared by the records of that thread.
struct ThreadHooks {
    unique_hhook sent, returned, taken;
    // Every live record of the thread, in construction order; the hooks stay installed while this
    // is non-empty.
    std::vector<WindowRecord*> records;
};

std::mutex g_hooksMutex;
// Keyed by thread id. The mutex guards both the map and each records vector.
std::map<DWORD, ThreadHooks> g_hooks;

// Returns a copy, so hooks can call into records without holding g_hooksMutex; it is empty when
// the thread has no records.
std::vector<WindowRecord*> RecordsOfThisThread() {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    const auto found = g_hooks.find(::GetCurrentThreadId());
    return found == g_hooks.end() ? std::vector<WindowRecord*>() : found->second.records;
}

// Carries a call of OnThread: wParam its number, lParam the record.
UINT CallMessage() {
    // Registered once per process; the same name gives the same message id in every thread.
    static const UINT message = ::RegisterWindowMessageA("NovabridgeTestRecordCall");
    return message;
}

bool IsTopLevel(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0; }

void Tell(WindowEventKind kind, HWND window, int timerId = 0) {
    const std::vector<WindowRecord*> records = RecordsOfThisThread();
    // Skips reading class and text when nothing records this thread.
    if (records.empty()) return;
    WindowEvent event;
    event.kind = kind;
    event.window = window;
    event.className = ClassOfWindow(window);
    event.text = TextOfWindow(window);
    event.topLevel = IsTopLevel(window);
    // The timer id for kTimer, 0 for a top-level window, else the control id; e.g. an edit with id
    // 1001 reports 1001, while its dialog reports 0.
    event.id = kind == WindowEventKind::kTimer ? timerId : event.topLevel ? 0 : ::GetDlgCtrlID(window);
    for (WindowRecord* record : records) record->Add(event);
}

// Messages sent to a window, before its procedure runs.
LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_SETFOCUS) Tell(WindowEventKind::kFocused, sent->hwnd);
        else if (sent->message == WM_DESTROY) Tell(WindowEventKind::kDestroyed, sent->hwnd);
        // A paint forced at once (UpdateWindow) is sent instead of taken.
        else if (sent->message == WM_PAINT && IsTopLevel(sent->hwnd)) Tell(WindowEventKind::kPaint, sent->hwnd);
    }
    // The hook handle argument is ignored by CallNextHookEx, so null is passed.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Messages sent to a window, after its procedure returned.
LRESULT CALLBACK ReturnedHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* done = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        switch (done->message) {
        case WM_CREATE:
            // A WM_CREATE result of -1 means creation failed and the window is destroyed, so no
            // kCreated is told.
            if (done->lResult != -1) Tell(WindowEventKind::kCreated, done->hwnd);
            break;
        case WM_SETTEXT:
            Tell(WindowEventKind::kText, done->hwnd);
            break;
        case WM_WINDOWPOSCHANGED: {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(done->lParam);
            // One WINDOWPOS may carry either flag; each is checked on its own.
            if (position->flags & SWP_SHOWWINDOW) Tell(WindowEventKind::kShown, done->hwnd);
            if (position->flags & SWP_HIDEWINDOW) Tell(WindowEventKind::kHidden, done->hwnd);
            break;
        }
        default:
            break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Messages taken out of the queue, in any loop of the thread.
LRESULT CALLBACK TakenHook(int code, WPARAM wParam, LPARAM lParam) {
    // PeekMessage with PM_NOREMOVE also calls this hook; counting only removed messages keeps a
    // peeked paint or tick from being told twice.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        // Thread messages, including CallMessage, have no window, so they tell no event but still
        // reach Take below.
        if (message->hwnd && IsTopLevel(message->hwnd)) {
            if (message->message == WM_PAINT) Tell(WindowEventKind::kPaint, message->hwnd);
            else if (message->message == WM_TIMER)
                Tell(WindowEventKind::kTimer, message->hwnd, static_cast<int>(message->wParam));
        }
        // The records are read again because Tell's listeners may have run in between.
        for (WindowRecord* record : RecordsOfThisThread()) record->Take(*message);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

std::string TextOfWindow(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(window, &text[0], length + 1);
    // The length may be larger than what is copied; shrinking to `copied` drops the spare bytes
    // and the terminator.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::string ClassOfWindow(HWND window) {
    // Zero-filled, so a failed GetClassNameA yields an empty string.
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// Only the first record on a thread installs hooks; later ones join the list. The hooks are given
// a thread id and no module, so they see only this thread's messages.
WindowRecord::WindowRecord() : thread_(::GetCurrentThreadId()) {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    ThreadHooks& hooks = g_hooks[thread_];
    if (hooks.records.empty()) {
        hooks.sent.reset(::SetWindowsHookExA(WH_CALLWNDPROC, SentHook, nullptr, thread_));
        hooks.returned.reset(::SetWindowsHookExA(WH_CALLWNDPROCRET, ReturnedHook, nullptr, thread_));
        hooks.taken.reset(::SetWindowsHookExA(WH_GETMESSAGE, TakenHook, nullptr, thread_));
    }
    hooks.records.push_back(this);
}

WindowRecord::~WindowRecord() {
    // Finish comes first, so waits and OnThread calls on other threads end before the record
    // leaves the list.
    Finish();
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    ThreadHooks& hooks = g_hooks[thread_];
    hooks.records.erase(std::remove(hooks.records.begin(), hooks.records.end(), this), hooks.records.end());
    // Erasing the entry destroys its unique_hhook members, which removes the hooks.
    if (hooks.records.empty()) g_hooks.erase(thread_);
}

std::size_t WindowRecord::Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
}

std::vector<WindowEvent> WindowRecord::Events(std::size_t from) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Passing a `from` at or past the end yields an empty vector.
    if (from >= events_.size()) return {};
    return std::vector<WindowEvent>(events_.begin() + static_cast<std::ptrdiff_t>(from), events_.end());
}

// `next` keeps its place across wake-ups, so each event is matched once. A spurious wake-up just
// loops. After the deadline passes, events added during the last wait are still scanned once.
std::size_t WindowRecord::WaitFor(std::size_t from, const std::function<bool(const WindowEvent&)>& match,
                                  int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(mutex_);
    std::size_t next = from;
    for (;;) {
        for (; next < events_.size(); ++next)
            if (match(events_[next])) return next;
        if (finished_) return npos;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            for (; next < events_.size(); ++next)
                if (match(events_[next])) return next;
            return npos;
        }
    }
}

// The number is assigned under the lock, but the post happens outside it. If the post fails, the
// call is taken back out, so it never runs without a message to carry it.
unsigned long long WindowRecord::Queue(std::function<void()> call) {
    unsigned long long number = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_) return 0;
        // Numbers start at 1, which leaves 0 free to mean failure.
        number = ++callsPosted_;
        calls_.push_back(Call{number, std::move(call)});
    }
    if (::PostThreadMessageA(thread_, CallMessage(), static_cast<WPARAM>(number), reinterpret_cast<LPARAM>(this)))
        return number;
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.number == number; }),
                 calls_.end());
    return 0;
}

void WindowRecord::Later(std::function<void()> call) { Queue(std::move(call)); }

bool WindowRecord::OnThread(const std::function<void()>& call, int timeoutMs) {
    const unsigned long long number = Queue(call);
    if (number == 0) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits for this number to be done, not merely taken. A higher callsDone_ also counts, because
    // Take runs calls in number order.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return callsDone_ >= number || finished_; });
    if (callsDone_ >= number) return true;
    // Not taken in time: the call must not run later on a caller that is gone.
    const auto waiting = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.number == number; });
    // The call is still queued, so removing it guarantees it never runs.
    if (waiting != calls_.end()) {
        calls_.erase(waiting);
        return false;
    }
    // It may run right now.
    changed_.wait(lock, [&] { return callsDone_ >= number || running_ != number; });
    return callsDone_ >= number;
}

void WindowRecord::Finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        // Dropping the pending calls means a later Take finds nothing to run.
        calls_.clear();
    }
    changed_.notify_all();
}

bool WindowRecord::Finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

void WindowRecord::SetListener(WindowListener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = listener;
}

void WindowRecord::Add(WindowEvent event) {
    WindowListener* listener = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        listener = listener_;
    }
    changed_.notify_all();
    // The listener is called outside the mutex, so it may call back into this record.
    if (listener) listener->Recorded(event);
}

void WindowRecord::Take(MSG& message) {
    if (message.message == CallMessage()) {
        if (message.lParam != reinterpret_cast<LPARAM>(this)) return;
        const auto last = static_cast<unsigned long long>(message.wParam);
        // Turns the message into a no-op for the thread's own loop, which still dispatches it.
        message.message = WM_NULL;
        for (;;) {
            Call next;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Only calls up to this message's number run. For example, with calls 3 and 4
                // pending and wParam 3, call 3 runs and call 4 waits for its own message.
                if (calls_.empty() || calls_.front().number > last) break;
                next = std::move(calls_.front());
                calls_.pop_front();
                running_ = next.number;
            }
            next.call();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                callsDone_ = std::max(callsDone_, next.number);
                running_ = 0;
            }
            changed_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // Raised to `last` even when that call was removed by a timed-out OnThread or by Finish,
        // so waits on earlier numbers end.
        callsDone_ = std::max(callsDone_, last);
        changed_.notify_all();
        return;
    }
    WindowListener* listener = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener = listener_;
    }
    if (listener) listener->Taking(message);
}

}  // namespace nb::test

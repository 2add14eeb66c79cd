#pragma once
// What the windows of one thread went through, in the order it happened:
// every window created, shown, hidden, retitled, focused, painted and
// destroyed, and every timer tick. Hooks on that thread write each event at
// the moment it happens, so a state that lasts a millisecond is in the record
// however late another thread looks; waits wake on each new event instead of
// sampling at intervals.
#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace nb::test {

enum class WindowEventKind {
    kCreated,
    kShown,
    kHidden,
    kText,     // the window took a new text (a top-level window's title)
    kFocused,  // the window got the keyboard focus
    kPaint,    // a top-level window is about to paint
    kTimer,    // the thread took a tick of a timer of the top-level window
    kDestroyed,
};

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::kCreated;
    HWND window = nullptr;
    std::string className;
    std::string text;  // the window's text after the event
    int id = 0;        // a child window's control id; kTimer: the timer id
    bool topLevel = false;
};

// Told on the recorded thread, as things happen there.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void Recorded(const WindowEvent& event) = 0;
    // The thread takes a message out of its queue, in whatever loop it runs:
    // everything it did for the messages before has returned.
    virtual void Taking(const MSG& message) = 0;
};

class WindowRecord {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Records the windows of the calling thread until destroyed; destroy it on
    // that thread too. Records of one thread may nest.
    WindowRecord();
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    DWORD Thread() const { return thread_; }
    std::size_t Size() const;
    std::vector<WindowEvent> Events(std::size_t from = 0) const;

    // The index of the first event at or after `from` that `match` accepts,
    // waiting for it; npos when none came within the timeout, or when the
    // record is finished without one.
    std::size_t WaitFor(std::size_t from, const std::function<bool(const WindowEvent&)>& match,
                        int timeoutMs) const;

    // Runs `call` on the recorded thread as soon as it takes a message after
    // everything posted to it before, and waits for that. False when the
    // thread took no message within the timeout or the record is finished.
    bool OnThread(const std::function<void()>& call, int timeoutMs);
    // Waits until the recorded thread has handled every message posted to it
    // before: what those messages started, and posted on, has been taken.
    bool Settle(int timeoutMs) { return OnThread([] {}, timeoutMs); }
    // Runs `call` on the recorded thread once it takes a message after
    // everything posted to it before, without waiting for that; a finished
    // record drops it.
    void Later(std::function<void()> call);

    // Said by the recorded thread when it takes no more messages for this
    // record: unmet waits end at once.
    void Finish();
    bool Finished() const;

    // Null to stop; the listener must outlive its use.
    void SetListener(WindowListener* listener);

    // For the hooks of the recorded thread.
    void Add(WindowEvent event);
    void Take(MSG& message);

private:
    // The number of the queued call; 0 when the record is finished.
    unsigned long long Queue(std::function<void()> call);

    struct Call {
        unsigned long long number;
        std::function<void()> call;
    };

    DWORD thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<WindowEvent> events_;
    std::deque<Call> calls_;
    unsigned long long callsPosted_ = 0;
    unsigned long long callsDone_ = 0;
    unsigned long long running_ = 0;
    bool finished_ = false;
    WindowListener* listener_ = nullptr;
};

// The window's text and class; read on the window's own thread, the text
// comes without a message to wait for.
std::string TextOfWindow(HWND window);
std::string ClassOfWindow(HWND window);

}  // namespace nb::test

#pragma once
// Answers a dialog of this very thread, as a user would: the dialog with the
// caption is read, an answer typed if given and a button pressed. For actions
// that show their dialogs on the test's own thread (the status dialog,
// message boxes, the stock dialogs).
//
// The presser hears of the dialog from the thread's window record the moment
// it shows or takes its caption, and answers on that thread once the thread
// has taken everything queued for the dialog before: a dialog that shows for
// a moment, or a status dialog whose work ends fast, is answered all the
// same on a fast machine as on a slow one.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "button_choice.h"
#include "dialog_reader.h"
#include "window_record.h"

namespace nb::test {

class DialogPresser : private WindowListener {
public:
    // Presses the first button of `pressOrder` that the dialog captioned
    // `caption` offers, once; with an empty order it only records the dialog.
    // `typed` goes into its first visible edit field, or selects the item of
    // a drop-down list that begins with it. Made on the thread that shows the
    // dialog.
    DialogPresser(std::string caption, std::vector<std::string> pressOrder,
                  std::optional<std::string> typed = std::nullopt)
        : caption_(std::move(caption)),
          pressOrder_(std::move(pressOrder)),
          typed_(std::move(typed)),
          patience_([this] { Watch(); }) {
        record_.SetListener(this);
    }
    ~DialogPresser() { Finish(); }
    DialogPresser(const DialogPresser&) = delete;
    DialogPresser& operator=(const DialogPresser&) = delete;

    // Stops answering.
    void Finish() {
        record_.SetListener(nullptr);
        record_.Finish();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (patience_.joinable()) patience_.join();
    }

    // What the dialog showed when its button was pressed (read after Finish);
    // an empty caption when no dialog was answered.
    ShownDialog seen;
    HWND seenOwner = nullptr;  // the window the dialog belonged to

private:
    // A dialog nobody answers would hold the test for ever: after a while
    // every dialog of the process is asked to close.
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (changed_.wait_for(lock, std::chrono::milliseconds(kPatienceMs), [this] { return stop_ || answered_; }))
            return;
        lock.unlock();
        for (HWND dialog : FindVisibleDialogs(::GetCurrentProcessId())) ::PostMessageA(dialog, WM_CLOSE, 0, 0);
    }
    static constexpr DWORD kPatienceMs = 30000;

    void Recorded(const WindowEvent& event) override {
        if (event.topLevel && event.className == "#32770" &&
            (event.kind == WindowEventKind::kShown || event.kind == WindowEventKind::kText))
            lookPending_ = true;
    }
    // A dialog has just shown or changed its caption: it is looked at once
    // the thread has taken what was queued before (a chooser fills itself
    // only after it shows; a message box is answered from inside its loop).
    void Taking(const MSG&) override {
        if (!lookPending_ || Answered()) return;
        lookPending_ = false;
        record_.Later([this] { Look(); });
    }

    bool Answered() {
        std::lock_guard<std::mutex> lock(mutex_);
        return answered_;
    }

    void Look() {
        if (Answered()) return;
        for (HWND dialog : FindVisibleDialogs(::GetCurrentProcessId())) {
            DialogOnScreen shown = ReadDialog(dialog);
            if (shown.record.caption != caption_) continue;
            if (!pressOrder_.empty()) {
                if (typed_) Type(dialog, *typed_);
                const auto index = ChooseButton(shown.record.buttons, pressOrder_);
                if (!index) continue;
                shown.record.pressed = shown.record.buttons[*index];
                PressButton(dialog, shown.buttonWindows[*index]);
            }
            seen = shown.record;
            seenOwner = ::GetWindow(dialog, GW_OWNER);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                answered_ = true;
            }
            changed_.notify_all();
            return;
        }
    }

    struct FieldSearch {
        bool wantEdit;
        HWND found;
    };
    static BOOL CALLBACK FindField(HWND child, LPARAM context) {
        auto* search = reinterpret_cast<FieldSearch*>(context);
        char name[32] = {};
        ::GetClassNameA(child, name, sizeof name);
        const bool match = search->wantEdit ? ::lstrcmpiA(name, "Edit") == 0
                                            : ::lstrcmpiA(name, "ComboBox") == 0 &&
                                                  (::GetWindowLongA(child, GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
        if (!match || !::IsWindowVisible(child)) return TRUE;
        search->found = child;
        return FALSE;
    }
    // An edit field takes the text; without one, a drop-down list selects it.
    static void Type(HWND dialog, const std::string& text) {
        FieldSearch edit{true, nullptr};
        ::EnumChildWindows(dialog, FindField, reinterpret_cast<LPARAM>(&edit));
        if (edit.found) {
            ::SendMessageA(edit.found, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            return;
        }
        FieldSearch list{false, nullptr};
        ::EnumChildWindows(dialog, FindField, reinterpret_cast<LPARAM>(&list));
        if (list.found)
            ::SendMessageA(list.found, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    }

    std::string caption_;
    std::vector<std::string> pressOrder_;
    std::optional<std::string> typed_;
    WindowRecord record_;
    bool lookPending_ = false;  // on the dialog's thread only
    std::mutex mutex_;
    std::condition_variable changed_;
    bool answered_ = false;
    bool stop_ = false;
    std::thread patience_;
};

}  // namespace nb::test

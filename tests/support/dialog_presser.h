#pragma once
// Answers a dialog of this very process from a second thread, as a user
// would: waits for a visible dialog with the caption, records what it shows,
// types an answer if given and presses a button. For actions that show their dialogs on the test's own
// thread (the status dialog, message boxes, the stock dialogs).
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "button_choice.h"
#include "dialog_reader.h"

namespace nb::test {

class DialogPresser {
public:
    // Presses the first button of `pressOrder` that the dialog captioned
    // `caption` offers, once; with an empty order it only records the dialog.
    // `typed` goes into its first visible edit field, or selects the item of
    // a drop-down list that begins with it.
    DialogPresser(std::string caption, std::vector<std::string> pressOrder,
                  std::optional<std::string> typed = std::nullopt)
        : caption_(std::move(caption)),
          pressOrder_(std::move(pressOrder)),
          typed_(std::move(typed)),
          thread_([this] { Watch(); }) {}
    ~DialogPresser() { Finish(); }
    DialogPresser(const DialogPresser&) = delete;
    DialogPresser& operator=(const DialogPresser&) = delete;

    // Stops watching and waits for the thread. This thread's messages run
    // meanwhile: the watcher may be reading one of its windows.
    void Finish() {
        stop_ = true;
        while (!finished_) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(10);
        }
        if (thread_.joinable()) thread_.join();
    }

    // What the dialog showed when its button was pressed (read after Finish);
    // an empty caption when no dialog was answered.
    ShownDialog seen;
    HWND seenOwner = nullptr;  // the window the dialog belonged to

private:
    // A dialog nobody answers would hold the test for ever: after a while
    // every dialog of the process is asked to close.
    void Watch() {
        const DWORD start = ::GetTickCount();
        bool closed = false;
        while (!stop_ && !Answered()) {
            if (!closed && ::GetTickCount() - start > kPatienceMs) {
                for (HWND dialog : FindVisibleDialogs(::GetCurrentProcessId())) ::PostMessageA(dialog, WM_CLOSE, 0, 0);
                closed = true;
            }
            ::Sleep(20);
        }
        finished_ = true;
    }
    static constexpr DWORD kPatienceMs = 30000;
    static constexpr DWORD kReadingMs = 300;
    static constexpr DWORD kTreeSettlingMs = 1000;
    DWORD firstSeen_ = 0;
    LRESULT lastSelection_ = 0;
    bool Answered() {
        for (HWND dialog : FindVisibleDialogs(::GetCurrentProcessId())) {
            DialogOnScreen shown = ReadDialog(dialog);
            if (shown.record.caption != caption_) continue;
            seenOwner = ::GetWindow(dialog, GW_OWNER);
            if (pressOrder_.empty()) {
                seen = shown.record;
                return true;
            }
            // A user reads a dialog before answering it; the system's choosers
            // also finish filling themselves (the folder tree selects its
            // start folder) only after they show.
            if (firstSeen_ == 0) firstSeen_ = ::GetTickCount();
            // A folder tree may move to its start folder late on a busy
            // machine: it is answered once its selection has held a while.
            DWORD patience = kReadingMs;
            if (HWND tree = ::FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr)) {
                const LRESULT selected = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
                if (selected != lastSelection_) {
                    lastSelection_ = selected;
                    firstSeen_ = ::GetTickCount();
                }
                patience = kTreeSettlingMs;
            }
            if (::GetTickCount() - firstSeen_ < patience) continue;
            if (typed_) Type(dialog, *typed_);
            const auto index = ChooseButton(shown.record.buttons, pressOrder_);
            if (!index) continue;
            shown.record.pressed = shown.record.buttons[*index];
            PressButton(dialog, shown.buttonWindows[*index]);
            seen = shown.record;
            return true;
        }
        return false;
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
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace nb::test

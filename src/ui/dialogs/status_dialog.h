#pragma once
// The one modeless status dialog: a title, a message beside an optional icon,
// a status line, a progress meter and a Cancel button. Long work shows its
// progress here and polls Cancelled(); pressing Cancel only sets that flag.
//
// The state lives here and the window only shows it, so the window can be
// made, remade for another owner, or lost with its owner without losing what
// a script set. The window is created hidden on first use.
#include <string>

#include "sys/handle.h"

namespace nb {

class StatusDialog {
public:
    static constexpr int kIconId = 1019;
    static constexpr int kMeterId = 1020;
    static constexpr int kStatusId = 1021;
    static constexpr int kMessageId = 1022;
    static constexpr int kCancelId = 1023;

    // `shownMark` is the session's "shown" flag, which the file and transfer
    // reporters read; this class keeps it true to the window.
    explicit StatusDialog(bool& shownMark);
    ~StatusDialog();
    StatusDialog(const StatusDialog&) = delete;
    StatusDialog& operator=(const StatusDialog&) = delete;

    // Makes the window hidden, owned by `owner` (may be null), unless it
    // exists. A hidden window of another owner is made again for this one.
    // False when the window cannot be made.
    bool Create(HWND owner);
    bool Exists() const;
    HWND Handle() const { return window_.get(); }
    HWND Owner() const { return owner_; }
    bool Shown() const { return shownMark_; }

    // Shows it centred over the owner and disables the owner.
    bool Show(HWND owner, int iconType, bool cancelled);
    // Enables the owner again first, so the focus returns to it, then hides.
    bool Hide();
    // Called before `owner` closes: a dialog it owns is hidden and destroyed
    // here, instead of going down with the owner while it is disabled.
    void ReleaseOwner(HWND owner);
    // Destroys the window; the next use starts from the defaults.
    void Destroy();

    // The text and meter setters also let waiting messages run, so the
    // dialog repaints and Cancel works while a script is busy.
    void SetTitle(const std::string& text);
    void SetStatusText(const std::string& text);
    void SetMessage(const std::string& text);
    void SetMeterRange(int low, int high);
    void SetMeterPos(int position);
    int MeterPos() const;  // -1 without a window
    void ShowCancelButton(bool show, const std::string& text);
    void ShowMeter(bool show);

    bool Cancelled() const { return state_.cancelled; }
    void SetCancelled(bool cancelled) { state_.cancelled = cancelled; }
    bool AutoSize() const { return state_.autoSize; }
    void SetAutoSize(bool on);

private:
    struct State {
        std::string title = "Status";
        std::string statusText = "Message:";
        std::string message;
        std::string cancelText = "Cancel";
        int iconType = 0;
        bool cancelShown = true;
        bool meterShown = true;
        bool cancelled = false;
        bool autoSize = true;
        int rangeLow = 0;
        int rangeHigh = 100;
        int position = 0;
    };
    // Where the template put each part, in pixels, measured at creation.
    struct Frame {
        RECT client, icon, message, status, meter, cancel;
    };

    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeWindow(HWND owner);
    void ApplyState();
    void Layout();
    void CentreOverOwner();
    void OnWindowGone();
    HWND Item(int id) const { return ::GetDlgItem(window_.get(), id); }

    bool& shownMark_;
    State state_;
    Frame frame_{};
    unique_hwnd window_;
    HWND owner_ = nullptr;
    HWND disabledOwner_ = nullptr;  // the owner Show disabled, enabled again by Hide
};

}  // namespace nb

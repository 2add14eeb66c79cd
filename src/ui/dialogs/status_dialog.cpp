/*
 * Keeps the status dialog's settings in state_ and treats the window as a view of them. Each text
 * and meter setter updates state_ and, when a window exists, the matching control, and then pumps
 * waiting messages so that the dialog repaints and a press of Cancel is seen. MakeWindow builds
 * the dialog from an in-memory template and records in frame_ where each control landed;
 * ApplyState then pushes every field, and Layout restacks the controls and resizes the window from
 * those rectangles. Show and Hide pair up on disabledOwner_ and keep the caller's shown flag in
 * step. OnWindowGone resets the owner, the flag and the state, whether the window went through
 * Destroy or went down with its owner.
 */
#include "ui/dialogs/status_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "sys/message_pump.h"
#include "ui/dialogs/dialog_icon.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/dialog_template.h"
#include "ui/dialogs/text_measure.h"

namespace nb {

namespace {

constexpr int kTextSlack = 5;  // measured texts get this much more, so they never clip
constexpr int kIconGap = 4;    // between the icon's right edge and the message
// Hide makes up to this many rounds of hiding and pumping before it gives up on the window
// becoming invisible.
constexpr int kHideAttempts = 50;

std::vector<WORD> StatusDialogTemplate() {
    // The dialog's style has no WS_VISIBLE, so the window is made hidden and stays that way until
    // Show.
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 242, 81, "Status", 8,
                          "MS Sans Serif");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 31, 7, 204, 25, StatusDialog::kMessageId,
                      kDialogStaticClass, "");
    // The icon is made without WS_VISIBLE; ApplyState shows it only when an icon type is set.
    dialog.AddControl(WS_CHILD | SS_ICON, 0, 7, 7, 21, 20, StatusDialog::kIconId, kDialogStaticClass, "");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 0, 7, 48, 228, 9, StatusDialog::kMeterId, PROGRESS_CLASSA,
                      "");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 7, 36, 228, 8, StatusDialog::kStatusId,
                      kDialogStaticClass, "Message:");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 185, 61, 50, 14, StatusDialog::kCancelId,
                      kDialogButtonClass, "Cancel");
    return dialog.Words();
}

void Place(HWND control, int x, int y, int width, int height) {
    ::SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WorkArea() {
    // The whole screen is the starting value; SPI_GETWORKAREA replaces it with the part that
    // taskbars do not cover.
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

}  // namespace

// shownMark_ is a reference, so the caller's flag has to outlive this object.
StatusDialog::StatusDialog(bool& shownMark) : shownMark_(shownMark) {}

StatusDialog::~StatusDialog() { Destroy(); }

// A handle that is still held after Windows destroyed the window fails IsWindow, which is why both
// tests are needed.
bool StatusDialog::Exists() const { return window_ && ::IsWindow(window_.get()); }

bool StatusDialog::Create(HWND owner) {
    if (Exists()) {
        // When the owner is the same, or the dialog is currently shown, the existing window is
        // reused as it is, even when the caller asks for another owner.
        if (owner_ == owner || shownMark_) return true;
        // Hidden but owned by a window that is no longer the main one: made
        // again for the current one, keeping what the script set.
        const State kept = state_;
        // Destroy resets state_ through OnWindowGone, hence the copy that is put back afterwards.
        Destroy();
        state_ = kept;
    }
    return MakeWindow(owner);
}

bool StatusDialog::MakeWindow(HWND owner) {
    // The template's meter uses the progress class, which has to be registered before the dialog
    // is made.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    const std::vector<WORD> words = StatusDialogTemplate();
    HWND window = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                               reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), owner, DialogProc,
                                               reinterpret_cast<LPARAM>(this));
    if (!window) return false;
    window_.reset(window);
    owner_ = owner;
    ::GetClientRect(window, &frame_.client);
    frame_.icon = ChildRectIn(window, Item(kIconId));
    frame_.message = ChildRectIn(window, Item(kMessageId));
    frame_.status = ChildRectIn(window, Item(kStatusId));
    frame_.meter = ChildRectIn(window, Item(kMeterId));
    frame_.cancel = ChildRectIn(window, Item(kCancelId));
    // The state is applied before centring, because Layout may change the window's size.
    ApplyState();
    CentreOverOwner();
    return true;
}

void StatusDialog::ApplyState() {
    HWND window = window_.get();
    ::SetWindowTextA(window, state_.title.c_str());
    ::SetDlgItemTextA(window, kStatusId, state_.statusText.c_str());
    ::SetDlgItemTextA(window, kMessageId, state_.message.c_str());
    ::SetDlgItemTextA(window, kCancelId, state_.cancelText.c_str());
    ::SendDlgItemMessageA(window, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(SystemIconFor(state_.iconType)), 0);
    ::ShowWindow(Item(kIconId), state_.iconType != kIconNone ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(Item(kCancelId), state_.cancelShown ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(Item(kMeterId), state_.meterShown ? SW_SHOWNA : SW_HIDE);
    ::SendDlgItemMessageA(window, kMeterId, PBM_SETRANGE, 0, MAKELPARAM(state_.rangeLow, state_.rangeHigh));
    ::SendDlgItemMessageA(window, kMeterId, PBM_SETPOS, static_cast<WPARAM>(state_.position), 0);
    Layout();
}

// Stacks message, status line, meter and Cancel from the top, keeping the
// template's margins and gaps; parts that are hidden take no room.
void StatusDialog::Layout() {
    if (!Exists()) return;
    const Frame& f = frame_;
    const bool hasIcon = state_.iconType != kIconNone;
    // The meter spans the template's full inner width, so its edges give the left margin and the
    // right margin for every row.
    const int left = f.meter.left;
    const int rightMargin = f.client.right - f.meter.right;
    const int top = f.message.top;
    // The message starts just right of the icon (the icon is drawn at the
    // system's size, whatever the template's dialog units make of its
    // place), or where the icon would be.
    const int messageLeft = hasIcon ? f.icon.left + ::GetSystemMetrics(SM_CXICON) + kIconGap : f.icon.left;
    int messageHeight = f.message.bottom - f.message.top;
    int statusHeight = f.status.bottom - f.status.top;
    // With autoSize off, the controls keep the template's heights and the client width.
    int width = f.client.right;  // the meter and Cancel need at least this
    if (state_.autoSize) {
        const TextBlockSize message = MeasureTextBlock(Item(kMessageId), state_.message);
        const TextBlockSize status = MeasureTextBlock(Item(kStatusId), state_.statusText);
        messageHeight = message.height;
        statusHeight = status.height;
        const RECT area = WorkArea();
        const int widest = (area.right - area.left) * 9 / 10;
        width = std::max({width, messageLeft + message.width + kTextSlack + rightMargin,
                          left + status.width + kTextSlack + rightMargin});
        // For example, with a client width of 360, margins of 10, the message at 46 and a
        // 500-pixel line, the width is max(360, 561, status) and is capped at 1728 on a 1920-pixel
        // work area, but it never goes below 360.
        width = std::max(static_cast<int>(f.client.right), std::min(width, widest));
    }
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    Place(Item(kMessageId), messageLeft, top, width - rightMargin - messageLeft, messageHeight);
    // The status line goes below whichever is taller, the message or the icon, so it never sits
    // under the icon.
    int y = top + std::max(messageHeight, hasIcon ? iconHeight : 0);
    y += f.status.top - f.message.bottom;
    Place(Item(kStatusId), left, y, width - rightMargin - left, statusHeight);
    y += statusHeight;
    if (state_.meterShown) {
        y += f.meter.top - f.status.bottom;
        Place(Item(kMeterId), left, y, width - rightMargin - left, f.meter.bottom - f.meter.top);
        y += f.meter.bottom - f.meter.top;
    }
    if (state_.cancelShown) {
        const int cancelWidth = f.cancel.right - f.cancel.left;
        // The gap above Cancel is the template's gap below the meter, whether or not the meter is
        // shown.
        y += f.cancel.top - f.meter.bottom;
        Place(Item(kCancelId), width - rightMargin - cancelWidth, y, cancelWidth, f.cancel.bottom - f.cancel.top);
        y += f.cancel.bottom - f.cancel.top;
    }
    y += f.client.bottom - f.cancel.bottom;  // the bottom margin measured at creation
    HWND window = window_.get();
    // This is the client size wanted; AdjustWindowRectEx turns it into the outer size using the
    // window's actual styles. With SWP_NOMOVE, the window grows to the right and down and is not
    // centred again.
    RECT outer{0, 0, width, y};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongA(window, GWL_EXSTYLE)));
    ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(window, nullptr, TRUE);
}

void StatusDialog::CentreOverOwner() { CentreWindowOver(window_.get(), owner_); }

bool StatusDialog::Show(HWND owner, int iconType, bool cancelled) {
    if (!Create(owner)) return false;
    // Every Show call overwrites the icon type and the cancelled flag from its arguments.
    state_.iconType = iconType;
    state_.cancelled = cancelled;
    ApplyState();
    CentreOverOwner();
    HWND window = window_.get();
    ::ShowWindow(window, SW_SHOW);
    // Shown before the owner is disabled, so the activation passes to the dialog.
    if (owner_ && owner_ != disabledOwner_ && ::IsWindow(owner_) && ::IsWindowEnabled(owner_)) {
        ::EnableWindow(owner_, FALSE);
        disabledOwner_ = owner_;
    }
    shownMark_ = true;
    ::UpdateWindow(window);
    // The result is the window's actual visibility, not the request to show it.
    return ::IsWindowVisible(window) != FALSE;
}

bool StatusDialog::Hide() {
    if (disabledOwner_ && ::IsWindow(disabledOwner_)) ::EnableWindow(disabledOwner_, TRUE);
    // These are cleared even when there is no window, so the flag and the owner are always
    // released.
    disabledOwner_ = nullptr;
    shownMark_ = false;
    if (!Exists()) return true;
    for (int attempt = 0; attempt < kHideAttempts && ::IsWindowVisible(window_.get()); ++attempt) {
        ::ShowWindow(window_.get(), SW_HIDE);
        // A quit message stays for the loop that owns the thread.
        if (PumpWaitingMessages() || !Exists()) break;
    }
    // The result is true once the window is gone or hidden. It is false when the window is still
    // visible after every attempt or after an early break.
    return !Exists() || !::IsWindowVisible(window_.get());
}

void StatusDialog::ReleaseOwner(HWND owner) {
    // Owners other than the current one or the disabled one are ignored, so closing an unrelated
    // window leaves the dialog alone.
    if (!Exists() || !owner || (owner_ != owner && disabledOwner_ != owner)) return;
    Hide();
    Destroy();
}

void StatusDialog::Destroy() {
    if (Exists()) ::ShowWindow(window_.get(), SW_HIDE);
    // If destroying the window sends WM_NCDESTROY, OnWindowGone also runs from DialogProc. Each of
    // its steps only clears, so a second run changes nothing.
    window_.reset();
    OnWindowGone();
}

// Runs once the window is gone, by Destroy or by Windows with its owner.
void StatusDialog::OnWindowGone() {
    // Release, not reset: when Windows has already destroyed the window, the handle is only let
    // go.
    window_.release();
    if (disabledOwner_ && ::IsWindow(disabledOwner_)) ::EnableWindow(disabledOwner_, TRUE);
    disabledOwner_ = nullptr;
    owner_ = nullptr;
    shownMark_ = false;
    state_ = State{};
}

void StatusDialog::SetTitle(const std::string& text) {
    // An unchanged text skips the window update, but waiting messages are still pumped.
    if (text != state_.title) {
        state_.title = text;
        if (Exists()) ::SetWindowTextA(window_.get(), text.c_str());
    }
    PumpWaitingMessages();
}

void StatusDialog::SetStatusText(const std::string& text) {
    if (text != state_.statusText) {
        state_.statusText = text;
        if (Exists()) {
            ::SetDlgItemTextA(window_.get(), kStatusId, text.c_str());
            // Layout runs again only under autoSize, because otherwise the sizes are fixed.
            if (state_.autoSize) Layout();
        }
    }
    PumpWaitingMessages();
}

void StatusDialog::SetMessage(const std::string& text) {
    if (text != state_.message) {
        state_.message = text;
        if (Exists()) {
            ::SetDlgItemTextA(window_.get(), kMessageId, text.c_str());
            if (state_.autoSize) Layout();
        }
    }
    PumpWaitingMessages();
}

void StatusDialog::SetMeterRange(int low, int high) {
    // The meter keeps its range in 16 bits.
    state_.rangeLow = static_cast<WORD>(low);
    // The cast keeps the low 16 bits: a high of 70000 becomes 4464, and -1 becomes 65535.
    state_.rangeHigh = static_cast<WORD>(high);
    if (Exists())
        ::SendDlgItemMessageA(window_.get(), kMeterId, PBM_SETRANGE, 0, MAKELPARAM(state_.rangeLow, state_.rangeHigh));
    PumpWaitingMessages();
}

void StatusDialog::SetMeterPos(int position) {
    state_.position = position;
    if (Exists()) {
        ::SendDlgItemMessageA(window_.get(), kMeterId, PBM_SETPOS, static_cast<WPARAM>(position), 0);
        // With a range of 0 to 100, a position of 150 is clamped by the meter to 100, and that is
        // the value kept.
        state_.position = MeterPos();  // as the meter clamped it
    }
    PumpWaitingMessages();
}

int StatusDialog::MeterPos() const {
    if (!Exists()) return -1;
    return static_cast<int>(::SendDlgItemMessageA(window_.get(), kMeterId, PBM_GETPOS, 0, 0));
}

void StatusDialog::ShowCancelButton(bool show, const std::string& text) {
    state_.cancelText = text;
    state_.cancelShown = show;
    if (Exists()) {
        ::SetDlgItemTextA(window_.get(), kCancelId, text.c_str());
        ::ShowWindow(Item(kCancelId), show ? SW_SHOWNA : SW_HIDE);
        // Layout always runs here, because showing or hiding Cancel changes the dialog's height.
        Layout();
    }
}

void StatusDialog::ShowMeter(bool show) {
    state_.meterShown = show;
    if (Exists()) {
        ::ShowWindow(Item(kMeterId), show ? SW_SHOWNA : SW_HIDE);
        Layout();
    }
}

void StatusDialog::SetAutoSize(bool on) {
    state_.autoSize = on;
    // Without a window, Layout returns at once; the flag takes effect when the window is made.
    Layout();
}

INT_PTR CALLBACK StatusDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return FALSE;  // hidden; nothing to focus yet
    }
    auto* self = reinterpret_cast<StatusDialog*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_COMMAND:
            // Cancel only marks the work cancelled; the work itself polls the
            // flag and stops. Escape counts while the button is offered.
            if (self && HIWORD(wParam) == BN_CLICKED &&
                (LOWORD(wParam) == kCancelId || (LOWORD(wParam) == IDCANCEL && self->state_.cancelShown)))
                self->state_.cancelled = true;
            // TRUE for every WM_COMMAND, whichever control sent it, so the dialog manager takes no
            // default action.
            return TRUE;
        case WM_CLOSE:
            return TRUE;  // only the work that shows it hides it
        case WM_NCDESTROY:
            ::SetWindowLongPtrA(dialog, DWLP_USER, 0);
            if (self) self->OnWindowGone();
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace nb

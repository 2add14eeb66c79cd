/*
 * Keeps an icon in the notification area for a target window, and hides or shows that window as if
 * it were minimised into it. A hidden message window receives the icon's callbacks: right-clicks
 * open a popup menu, a double-click sends the default command to the target, and the icon is added
 * again when the taskbar restarts. Hiding re-owns the window under a parking window created on
 * first use, so it loses its taskbar button. Showing restores the saved owner and the maximised
 * state. Create must run before the icon or its callbacks work.
 */
#include "engine/tray_icon.h"

#include <shellapi.h>

#include "engine/tray_ids.h"

#include <cstring>

namespace nb {

namespace {

const char kIconClass[] = "NovabridgeTrayIcon";
const char kParkingClass[] = "NovabridgeTrayParking";
constexpr std::size_t kTooltipLimit = 63;

// The shell broadcasts this when its taskbar (re)starts: at logon after us,
// or after the shell was restarted; icons added before are gone then.
UINT TaskbarCreatedMessage() {
    // Registered on the first call and cached. Every process registering the same name gets the
    // same number, which is how the shell's broadcast is recognised.
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

void RegisterClassOnce(const char* name, WNDPROC procedure) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);  // fails harmlessly when the class exists
}

// Where the notification area is, for the animation: the shell's own area
// without its clock, else the end of the taskbar, else the corner of the
// work area.
RECT TrayRectangle() {
    RECT rect{};
    // Each shell window is looked up by class name; a missing one drops through to the next
    // fallback.
    if (HWND taskbar = ::FindWindowA("Shell_TrayWnd", nullptr)) {
        if (HWND area = ::FindWindowExA(taskbar, nullptr, "TrayNotifyWnd", nullptr)) {
            ::GetWindowRect(area, &rect);
            if (HWND clock = ::FindWindowExA(area, nullptr, "TrayClockWClass", nullptr)) {
                RECT clockRect{};
                ::GetWindowRect(clock, &clockRect);
                // This cuts the clock off the area: on a horizontal taskbar the clock lies to the
                // right of the area, on a vertical one below it.
                if (clockRect.left > rect.left) rect.right = clockRect.left;
                else if (clockRect.top > rect.top) rect.bottom = clockRect.top;
            }
            if (!::IsRectEmpty(&rect)) return rect;
        }
    }
    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    if (::SHAppBarMessage(ABM_GETTASKBARPOS, &bar)) {
        rect = bar.rc;
        // A 150 by 30 pixel strip at the taskbar's far end is used instead. A bottom taskbar
        // spanning 0 to 1920 gives a left edge of 1770.
        if (bar.uEdge == ABE_TOP || bar.uEdge == ABE_BOTTOM) rect.left = rect.right - 150;
        else rect.top = rect.bottom - 30;
        if (!::IsRectEmpty(&rect)) return rect;
    }
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The last resort is a 150 by 30 strip in the bottom-right corner of the work area.
    return RECT{work.right - 150, work.bottom - 30, work.right, work.bottom};
}

bool AnimationEnabled() {
    ANIMATIONINFO info{};
    info.cbSize = sizeof(info);
    // Follows the user's minimise-animation setting; a failed query counts as disabled.
    return ::SystemParametersInfoA(SPI_GETANIMATION, sizeof(info), &info, 0) && info.iMinAnimate != 0;
}

void Animate(HWND window, bool towardsTray) {
    if (!AnimationEnabled()) return;
    RECT windowRect{};
    ::GetWindowRect(window, &windowRect);
    const RECT tray = TrayRectangle();
    if (towardsTray) ::DrawAnimatedRects(window, IDANI_CAPTION, &windowRect, &tray);
    else ::DrawAnimatedRects(window, IDANI_CAPTION, &tray, &windowRect);
}

}  // namespace

TrayIcon::~TrayIcon() {
    Remove();
    // Destroying the parking window would take the window parked under it along.
    if (parked_ && ::IsWindow(parked_))
        ::SetWindowLongPtrA(parked_, GWLP_HWNDPARENT,
                            reinterpret_cast<LONG_PTR>(::IsWindow(parkedOwner_) ? parkedOwner_ : nullptr));
}

bool TrayIcon::Create(HWND target, const std::string& tooltip, UINT id, UINT defaultCommand) {
    // The shortest tooltip any shell version keeps: 63 characters.
    tooltip_ = tooltip.substr(0, kTooltipLimit);
    target_ = target;
    id_ = id;
    defaultCommand_ = defaultCommand;
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // An icon set by SetIcon before Create is kept; otherwise the engine's icon is loaded, then
    // the stock application icon.
    if (!icon_) icon_ = ::LoadIconA(instance, MAKEINTRESOURCEA(kEngineIconId));
    if (!icon_) icon_ = ::LoadIconA(nullptr, IDI_APPLICATION);
    RegisterClassOnce(kIconClass, IconWindowProc);
    // This object's pointer is passed as the creation parameter, and IconWindowProc stores it in
    // the window's user data.
    HWND window = ::CreateWindowExA(0, kIconClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    if (!window) return false;
    window_.reset(window);
    TaskbarCreatedMessage();
    // A failed add still counts as a successful Create: the icon is added once the taskbar
    // announces itself.
    added_ = Notify(NIM_ADD);
    return true;
}

bool TrayIcon::Notify(DWORD action) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_.get();
    data.uID = id_;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = icon_;
    // Copying at most one byte fewer than the buffer leaves its last byte zero from the
    // zero-initialised struct, so the tip stays terminated.
    std::strncpy(data.szTip, tooltip_.c_str(), sizeof(data.szTip) - 1);
    return ::Shell_NotifyIconA(action, &data) != FALSE;
}

void TrayIcon::SetIcon(HICON icon) {
    if (!icon) return;
    icon_ = icon;
    // Before the icon has been added, only the handle is stored, and the next add uses it.
    if (added_) Notify(NIM_MODIFY);
}

void TrayIcon::Remove() {
    if (added_) Notify(NIM_DELETE);
    // The flag is cleared even when the delete fails, so a later Remove does not try again.
    added_ = false;
}

HWND TrayIcon::ParkingWindow() {
    if (!parking_) {
        RegisterClassOnce(kParkingClass, ::DefWindowProcA);
        parking_.reset(::CreateWindowExA(0, kParkingClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                         ::GetModuleHandleA(nullptr), nullptr));
    }
    return parking_.get();
}

void TrayIcon::HideWindow(HWND window) {
    if (!window || !::IsWindow(window)) return;
    Animate(window, true);
    // The maximised state is read before hiding, so that ShowWindow can bring it back.
    wasMaximized_ = ::IsZoomed(window) != FALSE;
    // Owned by a hidden window, it has no taskbar button while hidden.
    if (HWND parking = ParkingWindow()) {
        // The original owner is recorded only when a new window is parked. Hiding the same window
        // twice would otherwise record the parking window as its owner.
        if (parked_ != window) parkedOwner_ = ::GetWindow(window, GW_OWNER);
        parked_ = window;
        ::SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parking));
    }
    ::ShowWindow(window, SW_HIDE);
}

void TrayIcon::ShowWindow(HWND window) {
    if (!window || !::IsWindow(window)) return;
    // Only the parked window gets its saved owner back; both fields are cleared afterwards.
    if (window == parked_) {
        ::SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parkedOwner_));
        parked_ = nullptr;
        parkedOwner_ = nullptr;
    }
    Animate(window, false);
    ::ShowWindow(window, wasMaximized_ ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::SetActiveWindow(window_.get());
    ::SetActiveWindow(window);
    ::SetForegroundWindow(window);
}

void TrayIcon::ShowMenu() {
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id_));
    if (!menu) return;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        ::SetMenuDefaultItem(popup, defaultCommand_, FALSE);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // The menu closes when the user clicks elsewhere only while the target
        // is the foreground window; the empty message after it lets a second
        // click open it again.
        ::SetForegroundWindow(target_);
        ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, target_, nullptr);
        ::PostMessageA(target_, WM_NULL, 0, 0);
    }
    ::DestroyMenu(menu);
}

LRESULT TrayIcon::OnNotification(WPARAM wParam, LPARAM lParam) {
    // Notifications for another icon id are ignored.
    if (wParam != id_) return 0;
    // The target can claim any notification first by answering the query message with non-zero.
    if (::SendMessageA(target_, kTrayNotifyQueryMessage, wParam, lParam) != 0) return 1;
    switch (static_cast<UINT>(lParam)) {
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            ShowMenu();
            return 1;
        case WM_LBUTTONDBLCLK:
            ::SetForegroundWindow(target_);
            ::SendMessageA(target_, WM_COMMAND, defaultCommand_, 0);
            return 1;
        default:
            return 0;
    }
}

LRESULT CALLBACK TrayIcon::IconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TrayIcon*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == kTrayCallbackMessage) return self->OnNotification(wParam, lParam);
    // The check for a non-zero message rules out a failed registration, which returns 0 and would
    // otherwise match nothing meaningful.
    if (self && message == TaskbarCreatedMessage() && message != 0) {
        // A new taskbar knows none of the old icons: add ours again.
        self->added_ = self->Notify(NIM_ADD) || self->Notify(NIM_MODIFY);
        return 0;
    }
    // WM_NCDESTROY is the window's last message. The handle is released so that the owning wrapper
    // does not destroy a window that is already gone.
    if (self && message == WM_NCDESTROY) self->window_.release();
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace nb

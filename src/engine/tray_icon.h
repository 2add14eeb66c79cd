#pragma once
// The main window's icon in the notification area. The icon has a hidden
// pop-up window of its own that receives the icon's notifications and turns
// them into the target window's commands; windows hidden "into the tray" are
// parked under a second hidden window so that they leave the taskbar.
#include <string>

#include <windows.h>

#include "sys/handle.h"

namespace nb {

// Asked of the target window before the icon acts on a notification (wParam
// and lParam as the icon got them); a non-zero answer means it was handled.
constexpr UINT kTrayNotifyQueryMessage = WM_USER + 321;
// What the shell sends the icon's window for mouse events over the icon.
constexpr UINT kTrayCallbackMessage = WM_APP + 1;

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Makes the icon's window and adds the icon. False only when the window
    // cannot be made; an icon the shell refuses (no taskbar yet) leaves
    // Added() false and is added again when the shell announces its taskbar.
    bool Create(HWND target, const std::string& tooltip, UINT id, UINT defaultCommand);
    bool Added() const { return added_; }
    HWND Window() const { return window_.get(); }
    const std::string& Tooltip() const { return tooltip_; }

    void SetIcon(HICON icon);
    void Remove();

    // Hides a window "into the tray" and brings it back.
    void HideWindow(HWND window);
    void ShowWindow(HWND window);

private:
    static LRESULT CALLBACK IconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotification(WPARAM wParam, LPARAM lParam);
    void ShowMenu();
    bool Notify(DWORD action);
    HWND ParkingWindow();

    std::string tooltip_;
    HICON icon_ = nullptr;  // not owned: the main window's or a shared resource
    HWND target_ = nullptr;
    UINT id_ = 0;
    UINT defaultCommand_ = 0;
    bool added_ = false;
    bool wasMaximized_ = false;
    // The window parked now and the owner it had before.
    HWND parked_ = nullptr;
    HWND parkedOwner_ = nullptr;
    unique_hwnd parking_;
    unique_hwnd window_;
};

}  // namespace nb

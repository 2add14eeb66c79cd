#pragma once
// The engine's main window. Start-up posts it the start-session message, whose
// handler runs the whole update session; closing it ends the message loop.
#include <string>
#include <vector>

#include "engine/tray_icon.h"
#include "session/main_frame.h"
#include "sys/handle.h"

namespace nb {

class Session;

constexpr unsigned kStartSessionMessage = WM_USER + 1;

// In the tray mode the window has an icon in the notification area whose
// menu minimises the application's window into the tray, restores it, or ends
// the session; in both tray modes it has no taskbar button.
class EngineWindow : public MainFrame {
public:
    EngineWindow(Session& session, std::vector<std::string> arguments);
    ~EngineWindow() override;
    bool Create(bool disabled);
    HWND Handle() const { return window_.get(); }
    const TrayIcon& Tray() const { return tray_; }

    HWND__* Frame() const override { return window_.get(); }
    bool Restored() const override { return restored_; }
    void Restore() override;
    void Minimize() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnStartSession();
    bool OnCommand(unsigned command);
    void OnInitMenu(HMENU menu) const;
    void OnExit();
    void AddTrayIcon(HICON icon);
    bool InTrayMode() const;
    // The window the user sees: the canvas while screens show, else this one.
    HWND TopWindow() const;

    Session& session_;
    std::vector<std::string> arguments_;
    // While the start-session handler runs, closing only asks the session to
    // end: the handler closes the frame once the session is over.
    bool sessionRunning_ = false;
    // The project's own icon, when it has one (the engine's icon is a shared
    // resource); declared first so that it outlives the window showing it.
    unique_hicon customIcon_;
    // Owns the frame in both tray modes, so that it has no taskbar button.
    unique_hwnd hiddenOwner_;
    TrayIcon tray_;
    // False while the tray's Minimize keeps the top window hidden.
    bool restored_ = true;
    unique_hwnd window_;
};

// The start-session handler's work: the session, then the clean-up of what
// start-up made. Returns the session result.
int RunSessionAndCleanUp(Session& session, HWND mainWindow, const std::vector<std::string>& arguments);

}  // namespace nb

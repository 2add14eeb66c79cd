#pragma once
// The engine's main window. Start-up posts it the start-session message, whose
// handler runs the whole update session; closing it ends the message loop.
#include <string>
#include <vector>

#include "sys/handle.h"

namespace nb {

class Session;

constexpr unsigned kStartSessionMessage = WM_USER + 1;

class CMainWindow {
public:
    CMainWindow(Session& setup, std::vector<std::string> arguments);
    bool Create(bool disabled);
    HWND Handle() const { return window_.get(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnStartSession();

    Session& setup_;
    std::vector<std::string> arguments_;
    // While the start-session handler runs, closing only asks the session to
    // end: the handler closes the frame once the session is over.
    bool sessionRunning_ = false;
    // The project's own icon, when it has one (the engine's icon is a shared
    // resource); declared first so that it outlives the window showing it.
    unique_hicon customIcon_;
    unique_hwnd window_;
};

// The start-session handler's work: the session, then the clean-up of what
// start-up made. Returns the session result.
int RunSessionAndCleanUp(Session& setup, HWND mainWindow, const std::vector<std::string>& arguments);

}  // namespace nb

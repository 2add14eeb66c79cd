#pragma once
// The session's windows. The window classes are only declared here, so that
// the session's headers stay free of the system's window headers; code that
// uses a window includes its class.
#include <memory>

#include "session/main_frame.h"
#include "ui/screens/screen_placement.h"

struct HWND__;
namespace nb {

class DebugWindow;
class ScreenController;

struct SessionWindows {
    SessionWindows();
    ~SessionWindows();
    SessionWindows(const SessionWindows&) = delete;
    SessionWindows& operator=(const SessionWindows&) = delete;

private:
    std::unique_ptr<DebugWindow> debugWindowOwner_;

public:
    DebugWindow& debugWindow;  // the one above, for as long as the session lives
    // The application's main window: the engine's frame, or the canvas while
    // a screen list is shown.
    HWND__* mainWindow = nullptr;
    // The engine's frame while it exists (it stays when the canvas takes
    // mainWindow's place); none in sessions without one.
    MainFrame* mainFrame = nullptr;
    // The screen list on display (none when no list is shown), and where its
    // canvas appears for every list of the session.
    ScreenController* runningScreens = nullptr;
    ScreenPlacement screenPlacement;
};

}  // namespace nb

#pragma once
// The session's windows.
#include "session/main_frame.h"
#include "ui/dialogs/debug_window.h"
#include "ui/screens/screen_controller.h"

struct HWND__;
namespace nb {

struct SessionWindows {
    CDebugWindow debugWindow;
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

#pragma once
// Shows one screen list in the canvas window and runs its message loop until
// the list ends, a script leaves it or the window goes away. Navigation
// (next, previous, back, jump) keeps a history of the screens left for Back.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/project/screen_list.h"
#include "core/screens/screen_base.h"
#include "core/screens/window_id_pool.h"
#include "sys/handle.h"
#include "ui/screens/screen_images.h"
#include "ui/screens/screen_placement.h"
#include "ui/screens/screen_view.h"

namespace nb {

class ScreenHost;

// Private messages of the canvas.
enum CanvasMessage : UINT {
    kProgressStartMessage = WM_USER + 3,
    kControlMessageMessage = WM_USER + 5,  // wParam: a ControlMessage the canvas deletes
    kEnterKeyMessage = WM_USER + 15,
    kSelectAllMessage = WM_USER + 16,
    kEscapeKeyMessage = WM_USER + 17,
    kEndScreensMessage = WM_USER + 30,  // wParam: the result code; negative keeps the old one
};

// Results of the navigation operations.
enum NavigationResult { kNavigationDone = 0, kNavigationRefused = 1, kNavigationNoCanvas = 3, kNavigationListEnd = 10 };

class ScreenController {
public:
    // The list is copied: the copy shares the screens and keeps them alive
    // even when a script replaces the lists it came from.
    ScreenController(const CScreenListData& list, ScreenHost& host, ScreenPlacement& placement);
    ~ScreenController();
    ScreenController(const ScreenController&) = delete;
    ScreenController& operator=(const ScreenController&) = delete;

    // Shows the list over the owner window from the named screen (the first
    // when empty or unknown) and returns the run's result code.
    int Run(HWND owner, const std::string& startName);

    int ShowScreen(CWIZScreenBase* screen, bool pushHistory);
    int Next();
    int Previous();
    int Back();
    int Jump(const std::string& name, bool pushHistory);
    int ShowFirst();
    void Close();
    // Ends the run once the running script is done; a negative code keeps
    // the result as it was.
    void End(int resultCode);

    HWND Canvas() const { return canvas_.get(); }
    ScreenView* Current() const { return current_.get(); }
    const std::vector<std::string>& History() const { return history_; }
    void StartTimer(UINT milliseconds);
    void StopTimer();

private:
    static LRESULT CALLBACK CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCanvasMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateCanvas(HWND owner, CWIZScreenBase* startScreen);
    void ShowOwnersIcons(HWND owner);
    void RunLoop(HWND owner);
    // True when the message was taken and must not be dispatched.
    bool FilterMessage(const MSG& message, HWND owner);
    void PaintCanvas(HWND window);
    void StartProgressWork();
    void RunProgressWork();
    CWIZScreenBase* ScreenAt(std::size_t index) const;
    std::size_t IndexOf(const CWIZScreenBase* screen) const;
    CWIZScreenBase* FindScreen(const std::string& name) const;
    // Frees the windows and views that navigation retired while a message was handled.
    void DropRetired();

    CScreenListData list_;
    ScreenHost& host_;
    ScreenPlacement& placement_;
    std::string startName_;
    std::vector<std::string> history_;
    std::unique_ptr<ScreenView> current_;
    std::vector<std::unique_ptr<ScreenView>> retired_;
    std::vector<unique_hwnd> pendingDestroy_;
    std::map<const CWIZScreenBase*, std::unique_ptr<ScreenImages>> images_;
    unique_hwnd canvas_;
    // The canvas is painted here first, kept from one paint to the next.
    unique_hbitmap backBuffer_;
    SIZE backBufferSize_{};
    HWND previousMainWindow_ = nullptr;
    int result_ = 0;
    bool timerRunning_ = false;
    WindowIdPool windowIds_;
};

}  // namespace nb

#pragma once
// Walks the wizard screens a watched program shows: once a screen has held
// still for a moment it is recorded (and photographed when a folder is
// given), then its Next button is pressed when it has a usable one. Progress
// screens move on by themselves.
#include <windows.h>

#include <string>
#include <vector>

class ScreenWalker {
public:
    ScreenWalker(DWORD processId, std::string screenshotFolder)
        : processId_(processId), screenshotFolder_(std::move(screenshotFolder)) {}

    // Called on every poll of the watcher.
    void Step(std::vector<std::string>& shownTitles);

private:
    DWORD processId_;
    std::string screenshotFolder_;
    HWND lastFirstChild_ = nullptr;
    std::string lastTitle_;
    DWORD changedAt_ = 0;
    bool handled_ = true;
    int shots_ = 0;
};

// Writes the window's client area as it shows on screen as a 24-bit BMP.
bool SaveWindowBitmap(HWND window, const std::string& path);

#pragma once
// The splash image: a picture file (BMP, JPEG, PNG or GIF) centred on the
// screen for a given time, while the main window is disabled.
#include <windows.h>

#include <string>

namespace nb {

enum class SplashResult { Shown, ImageNotLoaded, ClassNotRegistered, WindowNotCreated };

struct SplashRequest {
    std::string imagePath;
    int seconds = 0;
    bool closeOnClick = false;  // a left click or a key ends it early
    std::string title;          // the application's title
    HICON icon = nullptr;       // the application's icon
};

SplashResult ShowSplash(HWND mainWindow, const SplashRequest& request);

}  // namespace nb

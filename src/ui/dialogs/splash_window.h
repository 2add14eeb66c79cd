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

// The splash's time is up once more whole seconds than it was given have
// passed between the two tick counts (the system's millisecond timer): a
// one-second splash shows for two. A count that wrapped round in between
// is taken as it runs on.
bool SplashTimeIsUp(DWORD startTicks, DWORD nowTicks, int seconds);

// How long from `startTicks` the time runs at the least: the milliseconds
// until SplashTimeIsUp first answers true.
DWORD SplashMillisecondsLeft(DWORD startTicks, DWORD nowTicks, int seconds);

}  // namespace nb

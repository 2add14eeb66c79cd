#pragma once
// The "Please Wait..." dialog of a timed message: a text beside an optional
// icon, shown for a fixed time while the thread's other windows keep running.
#include <windows.h>

#include <string>

namespace nb {

class WaitDialog {
public:
    static constexpr int kTextId = 1008;
    static constexpr int kIconId = 1019;

    // Shows the text over `owner` for `milliseconds`, then destroys the
    // dialog. Mouse moves and left-button presses are dropped meanwhile, so
    // clicks do not reach the windows behind it. False when it could not be shown.
    static bool ShowFor(HWND owner, const std::string& title, const std::string& text, int iconType,
                        DWORD milliseconds);
};

}  // namespace nb

#pragma once
// The "Debug" window: a hidden, top-most window with one multi-line edit
// control and a "Close" button, to which Debug.Print and trace mode write.
#include <string>

#include "sys/handle.h"

namespace nb {

class CDebugWindow {
public:
    // Creates the window hidden; false when it cannot be created.
    bool Create();
    bool Exists() const;
    void Show(bool show);
    void Append(const std::string& text);
    void Clear();
    void Destroy();  // hides it first, so it never flashes while going
    std::string Text() const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();

    unique_hwnd window_;
    HWND edit_ = nullptr;
    HWND closeButton_ = nullptr;
};

}  // namespace nb

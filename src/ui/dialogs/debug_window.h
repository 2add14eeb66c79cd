#pragma once
// The "Debug" dialog: a modeless, top-most, resizable dialog with one
// multi-line edit control and a "Close" button, to which Debug.Print and trace
// mode write. Closing it (the button, Escape, the caption's close box) only
// hides it, so scripts keep printing into it and can show it again.
#include <string>

#include "sys/handle.h"

namespace nb {

class DebugWindow {
public:
    static constexpr int kEditId = 1000;
    static constexpr int kCloseId = IDCANCEL;
    static constexpr int kMinTrackWidth = 150;
    static constexpr int kMinTrackHeight = 250;

    // Creates the dialog hidden; false when it cannot be created.
    bool Create();
    // The dialog as if created hidden, made only when it is first shown:
    // most sessions never show it, and making a window costs start-up time.
    // Until then the text printed into it is kept here and put in it then.
    void CreateOnFirstShow();
    // True from either kind of creation until Destroy.
    bool Exists() const;
    void Show(bool show);
    void Append(const std::string& text);
    void Clear();
    void Destroy();  // hides it first, so it never flashes while going
    std::string Text() const;
    // Null until the dialog is made.
    HWND Handle() const { return window_.get(); }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();

    unique_hwnd window_;
    // Made on first show; pendingText_ holds what was printed before.
    bool pending_ = false;
    std::string pendingText_;
    HWND edit_ = nullptr;
    HWND closeButton_ = nullptr;
    // The gaps of the first layout, which every resize keeps.
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
    int gapAboveButton_ = 0;
};

}  // namespace nb

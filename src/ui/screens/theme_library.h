#pragma once
// The desktop's visual themes, through the theme library loaded at run time.
// Where the library or one of its functions is missing, the desktop counts as
// unthemed and controls draw their classic look.
#include <windows.h>

#include <array>
#include <string>

#include "sys/handle.h"

namespace nb {

using ThemeHandle = HANDLE;

class ThemeLibrary {
public:
    static ThemeLibrary& Get();

    bool DesktopThemed() const;
    ThemeHandle Open(HWND window, const wchar_t* classList) const;
    void Close(ThemeHandle theme) const;
    bool DrawBackground(ThemeHandle theme, HDC dc, int part, int state, const RECT& rect) const;
    bool DrawParentBackground(HWND window, HDC dc, const RECT& rect) const;
    // False when the theme has no such colour.
    bool Colour(ThemeHandle theme, int part, int state, int property, COLORREF* colour) const;

private:
    ThemeLibrary();

    unique_hmodule library_;
    BOOL(WINAPI* isAppThemed_)() = nullptr;
    HANDLE(WINAPI* openThemeData_)(HWND, LPCWSTR) = nullptr;
    HRESULT(WINAPI* closeThemeData_)(HANDLE) = nullptr;
    HRESULT(WINAPI* drawThemeBackground_)(HANDLE, HDC, int, int, const RECT*, const RECT*) = nullptr;
    HRESULT(WINAPI* drawThemeParentBackground_)(HWND, HDC, const RECT*) = nullptr;
    HRESULT(WINAPI* drawThemeText_)(HANDLE, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*) = nullptr;
    HRESULT(WINAPI* getThemeColor_)(HANDLE, int, int, int, COLORREF*) = nullptr;
};

// Ready-drawn images of one control window's themed part, one per state, so
// that hovering and pressing repaint with a plain copy. The images are of the
// control's rectangle and are dropped when it changes.
class ThemeImageCache {
public:
    static constexpr int kMaxStates = 38;

    ThemeImageCache(HWND window, const wchar_t* themeClass, int part) : window_(window), themeClass_(themeClass), part_(part) {}

    // Copies the image of that state to the target; false when the theme
    // could not draw it (the caller then draws the classic look).
    bool Draw(HDC target, const RECT& rect, int state);

private:
    HWND window_;
    std::wstring themeClass_;
    int part_;
    RECT cachedRect_{};
    std::array<unique_hbitmap, kMaxStates> images_;
};

}  // namespace nb

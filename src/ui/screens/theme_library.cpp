/*
 * Reaches the visual-styles library at run time, so that a system without it still works. One
 * instance per process loads the library and looks up each entry point by name. Every wrapper
 * reports failure, or returns a null theme, when the library, the entry or the theme is missing,
 * which leaves callers to draw without themes. ThemeImageCache draws a themed part once per state
 * into a bitmap and copies that bitmap on later paints.
 */
#include "ui/screens/theme_library.h"

namespace nb {

namespace {

template <class Function>
void Bind(HMODULE library, const char* name, Function& function) {
    // A missing library or entry name leaves the pointer null, and every wrapper checks the
    // pointer before calling it.
    function = library ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name))) : nullptr;
}

}  // namespace

ThemeLibrary& ThemeLibrary::Get() {
    static ThemeLibrary library;
    return library;
}

ThemeLibrary::ThemeLibrary() : library_(::LoadLibraryA("uxtheme.dll")) {
    Bind(library_.get(), "IsAppThemed", isAppThemed_);
    Bind(library_.get(), "OpenThemeData", openThemeData_);
    Bind(library_.get(), "CloseThemeData", closeThemeData_);
    Bind(library_.get(), "DrawThemeBackground", drawThemeBackground_);
    Bind(library_.get(), "DrawThemeParentBackground", drawThemeParentBackground_);
    Bind(library_.get(), "DrawThemeText", drawThemeText_);
    Bind(library_.get(), "GetThemeColor", getThemeColor_);
}

bool ThemeLibrary::DesktopThemed() const {
    // The four entries named here must all exist and the application must be themed; the other
    // entries are optional and are checked by their own wrappers.
    return isAppThemed_ && openThemeData_ && closeThemeData_ && drawThemeBackground_ && isAppThemed_();
}

ThemeHandle ThemeLibrary::Open(HWND window, const wchar_t* classList) const {
    return DesktopThemed() ? openThemeData_(window, classList) : nullptr;
}

void ThemeLibrary::Close(ThemeHandle theme) const {
    if (theme && closeThemeData_) closeThemeData_(theme);
}

bool ThemeLibrary::DrawBackground(ThemeHandle theme, HDC dc, int part, int state, const RECT& rect) const {
    return theme && drawThemeBackground_ && SUCCEEDED(drawThemeBackground_(theme, dc, part, state, &rect, nullptr));
}

bool ThemeLibrary::DrawParentBackground(HWND window, HDC dc, const RECT& rect) const {
    return drawThemeParentBackground_ && SUCCEEDED(drawThemeParentBackground_(window, dc, &rect));
}

bool ThemeLibrary::Colour(ThemeHandle theme, int part, int state, int property, COLORREF* colour) const {
    return theme && getThemeColor_ && SUCCEEDED(getThemeColor_(theme, part, state, property, colour));
}

bool ThemeImageCache::Draw(HDC target, const RECT& rect, int state) {
    if (state < 0 || state >= kMaxStates) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    // Bitmaps are made at the rectangle's size, so any change of rectangle drops every cached
    // state.
    if (!::EqualRect(&rect, &cachedRect_)) {
        for (unique_hbitmap& image : images_) image.reset();
        cachedRect_ = rect;
    }
    const ThemeLibrary& themes = ThemeLibrary::Get();
    unique_hdc memory(::CreateCompatibleDC(target));
    if (!images_[state]) {
        ThemeHandle theme = themes.Open(window_, themeClass_.c_str());
        if (!theme) return false;
        unique_hbitmap image(::CreateCompatibleBitmap(target, width, height));
        bool drawn;
        {
            SelectedObject selected(memory.get(), image.get());
            const RECT local{0, 0, width, height};
            ::FillRect(memory.get(), &local, ::GetSysColorBrush(COLOR_3DFACE));
            // The face fill, and then the parent's background, sit under any transparent parts of
            // the themed part.
            themes.DrawParentBackground(window_, memory.get(), local);
            drawn = themes.DrawBackground(theme, memory.get(), part_, state, local);
        }
        themes.Close(theme);
        // Nothing is cached on failure, so the next call tries again.
        if (!drawn) return false;
        images_[state] = std::move(image);
    }
    SelectedObject selected(memory.get(), images_[state].get());
    ::BitBlt(target, rect.left, rect.top, width, height, memory.get(), 0, 0, SRCCOPY);
    return true;
}

}  // namespace nb

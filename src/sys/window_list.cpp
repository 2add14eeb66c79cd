/*
 * Lists titled top-level windows by enumerating them with a callback that filters them into a
 * Listing passed through the LPARAM.
 */
#include "sys/window_list.h"

namespace nb {

namespace {

struct Listing {
    bool visibleOnly;
    std::vector<std::pair<HWND, std::string>> windows;
};

BOOL CALLBACK AddWindow(HWND window, LPARAM context) {
    auto* listing = reinterpret_cast<Listing*>(context);
    // Returning TRUE keeps the enumeration going; skipped and untitled windows are left out
    // silently.
    if (listing->visibleOnly && (!::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER))) return TRUE;
    std::string title = WindowTitle(window);
    if (!title.empty()) listing->windows.emplace_back(window, std::move(title));
    return TRUE;
}

}  // namespace

std::vector<std::pair<HWND, std::string>> ListTopLevelWindows(bool visibleOnly) {
    Listing listing{visibleOnly, {}};
    ::EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&listing));
    return std::move(listing.windows);
}

std::string WindowTitle(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    std::string title(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(window, &title[0], length + 1);
    // The copy can come back shorter than the length asked for first, so the string is cut to what
    // was copied.
    title.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return title;
}

}  // namespace nb

/*
 * Rearranges a stock dialog's child controls at run time, in client-area pixels, after the
 * template has been laid out. ChildRectIn gives every other step its positions. MoveChildBy shifts
 * controls, and ResizeDialogBy changes the outer window by the same amount so the margins keep.
 * The init handlers call icon removal, then prompt fitting, then centring, since centring needs
 * the final size.
 */
#include "ui/dialogs/dialog_layout.h"

#include <algorithm>
#include <vector>

#include "ui/dialogs/dialog_icon.h"
#include "ui/dialogs/text_measure.h"

namespace nb {

// GetWindowRect gives screen coordinates; mapping both corners at once from the desktop into the
// dialog gives the client coordinates that SetWindowPos takes for a child.
RECT ChildRectIn(HWND dialog, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void MoveChildBy(HWND dialog, HWND child, int dx, int dy) {
    const RECT rect = ChildRectIn(dialog, child);
    ::SetWindowPos(child, nullptr, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResizeDialogBy(HWND dialog, int dx, int dy) {
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    ::SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ApplyDialogIcon(HWND dialog, int iconControlId, int iconType) {
    HWND icon = ::GetDlgItem(dialog, iconControlId);
    if (!icon) return;
    if (iconType != kIconNone) {
        ::SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(SystemIconFor(iconType)), 0);
        ::ShowWindow(icon, SW_SHOWNA);
        return;
    }
    // The shift is the icon control's width in pixels. Hidden edit controls move too, so whichever
    // one is shown later lines up with the rest.
    const RECT rect = ChildRectIn(dialog, icon);
    const int shift = rect.right - rect.left;
    ::ShowWindow(icon, SW_HIDE);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child != icon) MoveChildBy(dialog, child, -shift, 0);
    ResizeDialogBy(dialog, -shift, 0);
}

void CentreWindowOver(HWND window, HWND over) {
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT target = area;
    if (over && ::IsWindow(over) && !::IsIconic(over)) ::GetWindowRect(over, &target);
    RECT own{};
    ::GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    int x = target.left + ((target.right - target.left) - width) / 2;
    int y = target.top + ((target.bottom - target.top) - height) / 2;
    // The right edge is clamped first and the left edge last, so a window wider than the work area
    // keeps its left edge on screen. Example: work area 0 to 1920, width 400, owner from 1700 to
    // 1900: x = 1700 + (200 - 400) / 2 = 1600, then min(1600, 1520) = 1520.
    x = std::max(static_cast<int>(area.left), std::min(x, static_cast<int>(area.right) - width));
    y = std::max(static_cast<int>(area.top), std::min(y, static_cast<int>(area.bottom) - height));
    ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string WindowText(HWND window) {
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1);
    const int length = ::GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
}

void FitPromptLines(HWND dialog, int promptId) {
    HWND prompt = ::GetDlgItem(dialog, promptId);
    const RECT rect = ChildRectIn(dialog, prompt);
    const int width = rect.right - rect.left;
    const TextBlockSize text = MeasureTextBlock(prompt, WindowText(prompt));
    // Lines are counted by width, rounded up, and never fewer than the measured count. A 300-pixel
    // prompt with 700 pixels of text gives (700 + 299) / 300 = 3 lines, so the prompt grows by two
    // line heights.
    int lines = width > 0 ? (text.width + width - 1) / width : 1;
    if (text.lines > lines) lines = text.lines;
    if (lines <= 1) return;
    const int extra = (lines - 1) * text.lineHeight;
    ::SetWindowPos(prompt, nullptr, 0, 0, width, (rect.bottom - rect.top) + extra,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // This compares with the prompt's bottom from before it grew, so only controls that began
    // below it move down.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child != prompt && ChildRectIn(dialog, child).top >= rect.bottom) MoveChildBy(dialog, child, 0, extra);
    ResizeDialogBy(dialog, 0, extra);
}

}  // namespace nb

#pragma once
// Small layout steps the stock dialogs share, in pixels of the dialog's client area.
#include <windows.h>

#include <string>

namespace nb {

// A child's rectangle in its dialog's client coordinates.
RECT ChildRectIn(HWND dialog, HWND child);
void MoveChildBy(HWND dialog, HWND child, int dx, int dy);
// Grows (or with negative values shrinks) the dialog's window.
void ResizeDialogBy(HWND dialog, int dx, int dy);

// Shows the system icon of a normalised icon type in the icon control; with
// no icon the control is hidden, every other control moves left by its width
// and the dialog narrows by as much.
void ApplyDialogIcon(HWND dialog, int iconControlId, int iconType);

// Centres the window over `over` (the work area when null or minimised),
// kept inside the work area.
void CentreWindowOver(HWND window, HWND over);

// Lets a prompt take as many lines as its text needs at the control's width:
// the dialog grows by the extra lines and what lies below the prompt moves down.
void FitPromptLines(HWND dialog, int promptId);

std::string WindowText(HWND window);

}  // namespace nb

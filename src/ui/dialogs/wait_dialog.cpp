/*
 * Shows a text beside an optional icon for a fixed time while the thread's messages keep running.
 * ShowFor builds the dialog from an in-memory template, sets its title, text and icon, grows it to
 * fit the text with FitText and centres it over the owner. It then waits in its own loop until the
 * time is up or a quit arrives, and posts the quit again for the outer loop.
 */
#include "ui/dialogs/wait_dialog.h"

#include <algorithm>
#include <vector>

#include "sys/handle.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/dialogs/dialog_template.h"
#include "ui/dialogs/text_measure.h"

namespace nb {

namespace {

constexpr int kTextSlack = 5;

std::vector<WORD> WaitDialogTemplate() {
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 198, 36, "Please Wait...", 8,
                          "MS Sans Serif");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 36, 7, 155, 25, WaitDialog::kTextId,
                      kDialogStaticClass, "");
    dialog.AddControl(WS_CHILD | SS_ICON, 0, 7, 7, 21, 20, WaitDialog::kIconId, kDialogStaticClass, "");
    return dialog.Words();
}

INT_PTR CALLBACK WaitDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    // FALSE for every message leaves all the handling to the dialog manager.
    return FALSE;  // the text and icon are set by ShowFor
}

// Grows the text control and the dialog so the whole text shows.
void FitText(HWND dialog) {
    HWND text = ::GetDlgItem(dialog, WaitDialog::kTextId);
    const RECT rect = ChildRectIn(dialog, text);
    const TextBlockSize size = MeasureTextBlock(text, WindowText(text));
    // For example, a 240-pixel control with a 300-pixel line gives dx = 300 + 5 - 240 = 65; text
    // that already fits gives 0.
    const int dx = std::max(0, size.width + kTextSlack - static_cast<int>(rect.right - rect.left));
    const int dy = std::max(0, size.height - static_cast<int>(rect.bottom - rect.top));
    if (dx == 0 && dy == 0) return;
    ::SetWindowPos(text, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The dialog grows by the same amounts as the text control, so the margins around the text
    // stay as they were.
    ResizeDialogBy(dialog, dx, dy);
}

bool DroppedWhileWaiting(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
}

}  // namespace

bool WaitDialog::ShowFor(HWND owner, const std::string& title, const std::string& text, int iconType,
                         DWORD milliseconds) {
    const std::vector<WORD> words = WaitDialogTemplate();
    unique_hwnd dialog(::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                                    reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), owner,
                                                    WaitDialogProc, 0));
    if (!dialog) return false;
    ::SetWindowTextA(dialog.get(), title.c_str());
    ::SetDlgItemTextA(dialog.get(), kTextId, text.c_str());
    ApplyDialogIcon(dialog.get(), kIconId, iconType);
    FitText(dialog.get());
    CentreWindowOver(dialog.get(), owner);
    ::ShowWindow(dialog.get(), SW_SHOW);
    ::UpdateWindow(dialog.get());

    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;
        // The unsigned subtraction stays right across a wrap of the tick count. A time of zero
        // hides the dialog again without waiting.
        if (elapsed >= milliseconds) break;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
        MSG msg;
        bool quit = false;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The loop that owns the thread must still see it.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                quit = true;
                break;
            }
            // These messages are removed without being dispatched, so they never reach any window
            // on the thread.
            if (DroppedWhileWaiting(msg.message)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (quit) break;
    }
    ::ShowWindow(dialog.get(), SW_HIDE);
    return true;
}

}  // namespace nb

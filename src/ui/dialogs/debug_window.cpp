/*
 * Builds the Debug dialog from an in-memory template and manages its life. Create makes it at
 * once; CreateOnFirstShow defers it until Show(true) and buffers printed text in pendingText_
 * until then. The dialog procedure finds its DebugWindow through DWLP_USER, set from the creation
 * parameter, and keeps the measured margins on every resize. Escape, the button and the caption's
 * close box only hide the dialog; Destroy clears the pending state and the window together.
 */
#include "ui/dialogs/debug_window.h"

#include <commctrl.h>

#include <utility>
#include <vector>

#include "ui/dialogs/dialog_template.h"

namespace nb {

namespace {

const UINT_PTR kEscapeSubclassId = 1;

// Keystrokes go to the focused control, and the engine's message pumps do not
// run the dialog manager, so the controls themselves turn Escape into "Close".
LRESULT CALLBACK EscapeHides(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // Escape sends the same command the Close button does, so the dialog procedure handles both in
    // one place.
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                ::SendMessageA(::GetParent(control), WM_COMMAND, MAKEWPARAM(DebugWindow::kCloseId, BN_CLICKED), 0);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == VK_ESCAPE) return 0;  // already handled as a key; no beep
            break;
        // The subclass is removed as the control is destroyed, so no callback stays attached to a
        // window that is gone.
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(control, EscapeHides, kEscapeSubclassId);
            break;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}

std::vector<WORD> DebugDialogTemplate() {
    // Sizes are in dialog units. The dialog starts hidden because WS_VISIBLE is absent; the edit
    // fills the top and the button sits under its right end.
    DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                          WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0, 0, 240, 180, "Debug", 8, "MS Shell Dlg");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                          ES_AUTOHSCROLL | ES_READONLY,
                      WS_EX_CLIENTEDGE, 6, 6, 228, 146, DebugWindow::kEditId, kDialogEditClass, "");
    dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 184, 158, 50, 16,
                      DebugWindow::kCloseId, kDialogButtonClass, "Close");
    return dialog.Words();
}

RECT ChildRect(HWND dialog, HWND child) {
    RECT rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

bool DebugWindow::Create() {
    pending_ = false;
    const std::vector<WORD> dialogTemplate = DebugDialogTemplate();
    HWND window = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                               reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()), nullptr,
                                               DialogProc, reinterpret_cast<LPARAM>(this));
    if (!window) return false;
    window_.reset(window);
    edit_ = ::GetDlgItem(window, kEditId);
    closeButton_ = ::GetDlgItem(window, kCloseId);
    ::SetWindowSubclass(edit_, EscapeHides, kEscapeSubclassId, 0);
    ::SetWindowSubclass(closeButton_, EscapeHides, kEscapeSubclassId, 0);

    RECT client, edit, button;
    ::GetClientRect(window, &client);
    edit = ChildRect(window, edit_);
    button = ChildRect(window, closeButton_);
    // The margins come from the template's first layout, in pixels; Layout keeps them on every
    // resize.
    rightMargin_ = client.right - edit.right;
    bottomMargin_ = client.bottom - button.bottom;
    gapAboveButton_ = button.top - edit.bottom;
    return true;
}

void DebugWindow::CreateOnFirstShow() {
    // Any existing dialog goes first, so the deferred state never sits beside a live window.
    Destroy();
    pending_ = true;
}

bool DebugWindow::Exists() const { return pending_ || (window_ && ::IsWindow(window_.get())); }

void DebugWindow::Show(bool show) {
    if (pending_) {
        if (!show) return;
        pending_ = false;
        // The buffered text is taken out before Create, which clears pending_, so the Append below
        // goes into the edit control and not back into the buffer.
        const std::string text = std::move(pendingText_);
        pendingText_.clear();
        if (!Create()) {
            ::MessageBoxA(nullptr, "Failed to create debug window.", "Error", MB_OK | MB_ICONERROR);
            return;
        }
        if (!text.empty()) Append(text);
    }
    if (Exists()) ::ShowWindow(window_.get(), show ? SW_SHOW : SW_HIDE);
}

void DebugWindow::Append(const std::string& text) {
    if (pending_) {
        pendingText_ += text;
        return;
    }
    if (!Exists()) return;
    ::SendMessageA(edit_, EM_SETLIMITTEXT, 0, 0);  // no limit
    // Moving the caret to the end and replacing the empty selection appends the text without
    // rewriting what is there, and the view scrolls to the end.
    int length = ::GetWindowTextLengthA(edit_);
    ::SendMessageA(edit_, EM_SETSEL, length, length);
    ::SendMessageA(edit_, EM_SCROLLCARET, 0, 0);
    ::SendMessageA(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void DebugWindow::Clear() {
    pendingText_.clear();
    if (window_ && ::IsWindow(window_.get())) ::SetWindowTextA(edit_, "");
}

void DebugWindow::Destroy() {
    pending_ = false;
    pendingText_.clear();
    if (window_ && ::IsWindow(window_.get())) ::ShowWindow(window_.get(), SW_HIDE);
    window_.reset();
    edit_ = nullptr;
    closeButton_ = nullptr;
}

std::string DebugWindow::Text() const {
    if (pending_) return pendingText_;
    if (!Exists()) return std::string();
    std::vector<char> buffer(static_cast<size_t>(::GetWindowTextLengthA(edit_)) + 1);
    int length = ::GetWindowTextA(edit_, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void DebugWindow::Layout() {
    RECT client;
    ::GetClientRect(window_.get(), &client);
    const RECT button = ChildRect(window_.get(), closeButton_);
    const int buttonHeight = button.bottom - button.top;
    // With a client height of 300, a bottom margin of 6 and a 26-pixel button, the button's top is
    // 268; the edit then ends gapAboveButton_ above that and keeps rightMargin_ from the right
    // edge.
    const int buttonTop = client.bottom - bottomMargin_ - buttonHeight;
    ::SetWindowPos(closeButton_, nullptr, button.left, buttonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT edit = ChildRect(window_.get(), edit_);
    ::SetWindowPos(edit_, nullptr, 0, 0, client.right - rightMargin_ - edit.left,
                   buttonTop - gapAboveButton_ - edit.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DebugWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return FALSE;  // the dialog is hidden; nothing to focus yet
    }
    // Messages that arrive before WM_INITDIALOG find a null pointer here.
    auto* self = reinterpret_cast<DebugWindow*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_SIZE:
            // edit_ and closeButton_ are set only after the dialog has been made, so WM_SIZE
            // messages sent during creation skip Layout.
            if (self && self->edit_ && self->closeButton_) self->Layout();
            return TRUE;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // The minimum tracking size is in pixels and covers the whole window, frame included.
            info->ptMinTrackSize.x = kMinTrackWidth;
            info->ptMinTrackSize.y = kMinTrackHeight;
            return TRUE;
        }
        case WM_COMMAND:
            // The button and Escape both arrive here as kCloseId; any other command is still
            // reported as handled.
            if (LOWORD(wParam) == kCloseId) ::ShowWindow(dialog, SW_HIDE);
            return TRUE;
        case WM_CLOSE:
            ::ShowWindow(dialog, SW_HIDE);  // closing only hides: scripts keep printing into it
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace nb

#include "ui/screens/control_view.h"

#include <cctype>

#include "ui/screens/screen_view.h"
#include "ui/screens/style_fonts.h"

namespace nb {

void ControlView::SetRect(const RECT& rect) {
    rect_ = rect;
    if (window_)
        ::MoveWindow(window_.get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ControlView::ReleaseWindow(std::vector<unique_hwnd>& pendingDestroy) {
    if (!window_) return;
    ::ShowWindow(window_.get(), SW_HIDE);
    // The id goes too, so a late notification cannot reach the next screen's
    // control of the same id.
    ::SetWindowLongPtrA(window_.get(), GWLP_ID, 0);
    pendingDestroy.push_back(std::move(window_));
}

void ControlView::SetText(const std::string& text) {
    text_ = text;
    if (window_) ::SetWindowTextA(window_.get(), text.c_str());
}

void ControlView::SetVisible(bool visible) {
    record_.visible = visible ? 1 : 0;
    ApplyVisibility();
    if (!window_ && screen_.Canvas()) ::InvalidateRect(screen_.Canvas(), &rect_, TRUE);
}

void ControlView::SetEnabled(bool enabled) {
    record_.enabled = enabled ? 1 : 0;
    if (window_) ::EnableWindow(window_.get(), enabled);
}

void ControlView::ApplyVisibility() {
    if (!window_) return;
    const bool visible = record_.visible != 0;
    if ((::IsWindowVisible(window_.get()) != 0) != visible) ::ShowWindow(window_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

HFONT ControlView::ControlFont() { return screen_.ControlFont(); }

void ControlView::SendControlMessage(CScreenCtrlMsg& message) { screen_.OnControlMessage(message); }

bool TextHasMnemonic(const std::string& text, char key) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {  // "&&" is a plain ampersand
            ++i;
            continue;
        }
        if (std::toupper(static_cast<unsigned char>(text[i + 1])) == wanted) return true;
    }
    return false;
}

}  // namespace nb

/*
 * The base of every control view: it keeps one control's place, text and window, and writes each
 * change of visibility, enablement or text into the record and, when there is one, into the
 * window. Kind views make their windows through MakeWindow from CreateWindowFor, and ReleaseWindow
 * hides a window, clears its id and queues it for destruction rather than destroying it. Messages
 * for scripts start as NewMessage and go to the screen through SendControlMessage. TextHasMnemonic
 * reads the "&" markers of a text.
 */
#include "ui/screens/control_view.h"

#include <cctype>

#include "ui/screens/screen_view.h"
#include "ui/screens/style_fonts.h"

namespace nb {

// The rect is stored even without a window, so a window made later by MakeWindow starts there.
void ControlView::SetRect(const RECT& rect) {
    rect_ = rect;
    if (window_)
        ::MoveWindow(window_.get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// Climbs parents until the one whose parent is the canvas; a window outside the canvas climbs to
// the top and ends as null.
HWND ControlView::ControlWindowOf(HWND canvas, HWND window) {
    while (window && ::GetParent(window) != canvas) window = ::GetParent(window);
    return window;
}

void ControlView::ReleaseWindow(std::vector<unique_hwnd>& pendingDestroy) {
    if (!window_) return;
    // BeforeRelease runs first, while the window still exists and shows, so a kind can read back
    // what the user did.
    BeforeRelease();
    ::ShowWindow(window_.get(), SW_HIDE);
    // The id goes too, so a late notification cannot reach the next screen's
    // control of the same id.
    ::SetWindowLongPtrA(window_.get(), GWLP_ID, 0);
    // After the move window_ is empty, so a second ReleaseWindow returns at once.
    pendingDestroy.push_back(std::move(window_));
}

void ControlView::SetText(const std::string& text) {
    text_ = text;
    if (window_) ::SetWindowTextA(window_.get(), text.c_str());
}

void ControlView::SetVisible(bool visible) {
    record_.visible = visible ? 1 : 0;
    ApplyVisibility();
    // A painted kind has no window, so the canvas under its rect is invalidated to draw or erase
    // it.
    if (!window_ && screen_.Canvas()) ::InvalidateRect(screen_.Canvas(), &rect_, TRUE);
}

void ControlView::SetEnabled(bool enabled) {
    record_.enabled = enabled ? 1 : 0;
    if (window_) ::EnableWindow(window_.get(), enabled);
}

void ControlView::ApplyVisibility() {
    if (!window_) return;
    const bool visible = record_.visible != 0;
    // ShowWindow is called only when the state differs; SW_SHOWNA shows without activating, so the
    // focus stays where it is.
    if ((::IsWindowVisible(window_.get()) != 0) != visible) ::ShowWindow(window_.get(), visible ? SW_SHOWNA : SW_HIDE);
}

HFONT ControlView::ControlFont() { return screen_.ControlFont(); }

bool ControlView::MakeWindow(HWND canvas, const char* windowClass, const char* text, DWORD style, DWORD exStyle) {
    style |= WS_CHILD | (record_.visible ? WS_VISIBLE : 0);
    // The record's id goes in as the menu handle, which makes it the child window id that
    // WM_COMMAND reports.
    window_.reset(::CreateWindowExA(exStyle, windowClass, text, style, rect_.left, rect_.top, rect_.right - rect_.left,
                                    rect_.bottom - rect_.top, canvas,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(record_.id)),
                                    ::GetModuleHandleA(nullptr), nullptr));
    if (!window_) return false;
    ::SendMessageA(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
    ::EnableWindow(window_.get(), record_.enabled != 0);
    return true;
}

HBRUSH ControlView::FieldColours(HDC dc) {
    const StyleColours& colours = screen_.Colours();
    // Null leaves the painting to the system.
    if (!colours.Custom()) return nullptr;
    ::SetTextColor(dc, colours.Get(kColourControlText));
    ::SetBkColor(dc, colours.Get(kColourControlBackground));
    ::SetDCBrushColor(dc, colours.Get(kColourControlBackground));
    // The DC_BRUSH stock brush paints in the colour just given to SetDCBrushColor.
    return static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
}

bool ControlView::ClickOnMnemonic(char key) {
    if (!window_ || !record_.visible || !record_.enabled || !TextHasMnemonic(text_, key)) return false;
    ::PostMessageA(window_.get(), BM_CLICK, 0, 0);
    return true;
}

ControlMessage ControlView::NewMessage(std::int32_t messageId) const {
    ControlMessage message;
    message.controlId = record_.id;
    message.messageId = messageId;
    return message;
}

void ControlView::SendControlMessage(ControlMessage& message) { screen_.OnControlMessage(message); }

// Example: "&Save" with key 's' looks for 'S', finds '&' at 0 and 'S' after it: true. "A&&B" with
// 'B' skips the pair and finds no other '&': false. A trailing '&' is never read, as the loop
// stops one short of the end.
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

/*
 * Labels painted straight onto the screen's canvas, with no window of their own. SetText keeps the
 * text and asks the canvas to repaint only the label's rectangle. Paint then draws the text in the
 * screen's static font and body-text colour. OnMnemonic walks the screen's controls in order and
 * hands focus to the first visible control after the label.
 */
#include "ui/screens/static_text_view.h"

#include "core/screens/control_types.h"
#include "sys/handle.h"
#include "ui/screens/screen_view.h"

namespace nb {

bool StaticTextView::IsHeading() const {
    // Records of any kind other than static text are never headings.
    const auto* text = dynamic_cast<const CWIZCtrlStaticText*>(&record_);
    return text && text->isHeading != 0;
}

HFONT StaticTextView::Font() const { return screen_.StaticFont(IsHeading()); }

void StaticTextView::SetText(const std::string& text) {
    text_ = text;
    if (screen_.Canvas()) ::InvalidateRect(screen_.Canvas(), &rect_, FALSE);
}

void StaticTextView::Paint(HDC dc) {
    if (!record_.visible) return;
    RECT rect = rect_;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, screen_.Colours().Get(kColourBodyText));
    SelectedObject font(dc, Font());
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    if (!prefix_) format |= DT_NOPREFIX;
    if (screen_.RightToLeft()) format |= DT_RIGHT | DT_RTLREADING;
    ::DrawTextA(dc, text_.c_str(), -1, &rect, format);
}

bool StaticTextView::OnMnemonic(char key) {
    if (!record_.visible || !record_.enabled || !prefix_ || !TextHasMnemonic(text_, key)) return false;
    // The label names the first visible control after it.
    const auto& views = screen_.Controls();
    bool after = false;
    for (const auto& view : views) {
        if (view.get() == this) {
            after = true;
            continue;
        }
        if (!after || !view->Record().visible) continue;
        HWND target = view->Window();
        // Only the first visible control after the label is tried; when it has no window, the key
        // is left unhandled.
        if (!target) return false;
        screen_.SetFocusControl(target);
        ::SetFocus(target);
        view->OnFocusedByLabel();
        screen_.UpdateDefaultButton();
        return true;
    }
    return false;
}

}  // namespace nb

/*
 * Owner-drawn push button. CreateWindowFor makes the BUTTON window and a theme image cache bound
 * to it. The window's clicked notification and a matching mnemonic both end in Click, which sends
 * a click control message. DrawItem paints each draw request: the themed image when the style
 * keeps system colours and the desktop is themed, else the classic bevel, then centred single-line
 * text and the focus rectangle. SetDefault changes only the look and repaints.
 */
#include "ui/screens/button_view.h"

#include "sys/handle.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

constexpr int kPushButtonPart = 1;  // BP_PUSHBUTTON
enum PushButtonState { kNormal = 1, kHot = 2, kPressed = 3, kDisabled = 4, kDefaulted = 5 };

}  // namespace

bool ButtonView::CreateWindowFor(HWND canvas) {
    const DWORD exStyle = screen_.RightToLeft() ? WS_EX_RTLREADING : 0;
    if (!MakeWindow(canvas, "BUTTON", text_.c_str(), WS_TABSTOP | BS_OWNERDRAW, exStyle)) return false;
    themeCache_ = std::make_unique<ThemeImageCache>(window_.get(), L"BUTTON", kPushButtonPart);
    return true;
}

void ButtonView::SetDefault(bool isDefault) {
    // Repaints only on a real change; without a window the flag just waits for the first paint.
    if (isDefault_ == isDefault) return;
    isDefault_ = isDefault;
    if (window_) ::InvalidateRect(window_.get(), nullptr, FALSE);
}

void ButtonView::Click() {
    ControlMessage message = NewMessage(kCtrlMsgClick);
    SendControlMessage(message);
}

void ButtonView::OnCommand(int notification) {
    if (notification == BN_CLICKED) Click();
}

bool ButtonView::OnMnemonic(char key) { return ClickOnMnemonic(key); }

void ButtonView::DrawItem(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const StyleColours& colours = screen_.Colours();
    RECT rect = item.rcItem;
    HDC dc = item.hDC;

    bool themed = false;
    if (!colours.Custom() && ThemeLibrary::Get().DesktopThemed() && themeCache_) {
        // Disabled wins over pressed and pressed over defaulted, so a focused button that is not
        // the default is drawn defaulted too.
        const int state = disabled ? kDisabled : pressed ? kPressed : (isDefault_ || focused) ? kDefaulted : kNormal;
        themed = themeCache_->Draw(dc, rect, state);
    }
    // A failed themed draw falls back to the classic bevel.
    if (!themed) DrawClassic(dc, rect, pressed);

    RECT textRect = rect;
    // Pressed text moves one pixel right and down with the sunken face.
    if (pressed) ::OffsetRect(&textRect, 1, 1);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, disabled ? ::GetSysColor(COLOR_GRAYTEXT) : colours.Get(kColourButtonText));
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (screen_.RightToLeft()) format |= DT_RTLREADING;
    {
        SelectedObject font(dc, ControlFont());
        ::DrawTextA(dc, text_.c_str(), -1, &textRect, format);
    }
    // The focus rectangle sits four pixels inside the edge and is left out when the system asks to
    // hide focus cues.
    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focusRect = rect;
        ::InflateRect(&focusRect, -4, -4);
        ::DrawFocusRect(dc, &focusRect);
    }
}

void ButtonView::DrawClassic(HDC dc, const RECT& area, bool pressed) {
    const StyleColours& colours = screen_.Colours();
    RECT rect = area;
    if (isDefault_) {
        // The default button wears a dark frame around its bevel.
        FrameSolid(dc, rect, colours.Get(kColour3DDarkShadow));
        ::InflateRect(&rect, -1, -1);
    }
    FillSolid(dc, rect, colours.Get(kColour3DFace));
    auto line = [dc](COLORREF colour, int x1, int y1, int x2, int y2) { DrawLine(dc, colour, x1, y1, x2, y2); };
    // r and b are the last pixel column and row inside the frame, or inside the whole rectangle
    // when there is no default frame.
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    // Pressed shows a flat face with a single shadow line on the left and top, and no light edges.
    if (pressed) {
        line(colours.Get(kColour3DShadow), l, b, l, t);
        line(colours.Get(kColour3DShadow), l, t, r + 1, t);
        return;
    }
    // Light edges outside and inside on the top and left, dark ones on the
    // bottom and right.
    line(colours.Get(kColour3DHighlight), l, b, l, t);
    line(colours.Get(kColour3DHighlight), l, t, r, t);
    line(colours.Get(kColour3DLight), l + 1, b - 1, l + 1, t + 1);
    line(colours.Get(kColour3DLight), l + 1, t + 1, r - 1, t + 1);
    line(colours.Get(kColour3DDarkShadow), l, b, r + 1, b);
    line(colours.Get(kColour3DDarkShadow), r, t, r, b);
    line(colours.Get(kColour3DShadow), l + 1, b - 1, r, b - 1);
    line(colours.Get(kColour3DShadow), r - 1, t + 1, r - 1, b - 1);
}

}  // namespace nb

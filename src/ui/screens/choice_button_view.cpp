/*
 * Check boxes and radio buttons share one owner-drawn base. It makes the BUTTON window and a theme
 * cache for the right part, paints the glyph and the wrapped text, and turns clicks and mnemonics
 * into Click. Click lets the subclass change the state through ToggleOnClick, then sends a click
 * message carrying the new `Checked`. The state lives in the control's record and is read anew on
 * each paint. CheckBoxView copies it to a script global flag through the host, and RadioButtonView
 * unchecks the other radios of its group, found by an id range in the record or by runs of
 * group-start flags in the screen's control order.
 */
#include "ui/screens/choice_button_view.h"

#include <algorithm>

#include "core/screens/control_types.h"
#include "sys/handle.h"
#include "ui/screens/screen_host.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

// Scaled by the screen's DPI, then cut to the item's height.
constexpr int kGlyphSize = 13;  // at 96 DPI
constexpr int kGlyphGap = 4;
constexpr int kRadioPart = 2;     // BP_RADIOBUTTON
constexpr int kCheckBoxPart = 3;  // BP_CHECKBOX
// Both parts number their states alike: normal, hot, pressed, disabled,
// and the same four again when checked.
enum ChoiceState { kNormal = 1, kPressed = 3, kDisabled = 4, kCheckedOffset = 4 };

}  // namespace

bool ChoiceButtonView::CreateWindowFor(HWND canvas) {
    DWORD style = WS_TABSTOP | BS_OWNERDRAW;
    if (radio_) {
        const auto* radio = dynamic_cast<const CWIZCtrlRadioButton*>(&record_);
        // Only a radio whose record starts a group gets WS_GROUP.
        if (radio && radio->groupStart) style |= WS_GROUP;
    }
    const DWORD exStyle = screen_.RightToLeft() ? WS_EX_RTLREADING : 0;
    if (!MakeWindow(canvas, "BUTTON", text_.c_str(), style, exStyle)) return false;
    themeCache_ = std::make_unique<ThemeImageCache>(window_.get(), L"BUTTON", radio_ ? kRadioPart : kCheckBoxPart);
    return true;
}

void ChoiceButtonView::Redraw() {
    if (window_) ::InvalidateRect(window_.get(), nullptr, FALSE);
}

void ChoiceButtonView::Click() {
    // The state changes before the message, so the message carries the new value; a click on a
    // checked radio leaves it checked and still reports true.
    ToggleOnClick();
    ControlMessage message = NewMessage(kCtrlMsgClick);
    message.AddBoolean("Checked", Checked());
    SendControlMessage(message);
}

void ChoiceButtonView::OnCommand(int notification) {
    // Owner-drawn buttons report a quick second click as a double click.
    if (notification == BN_CLICKED || notification == BN_DOUBLECLICKED) Click();
}

bool ChoiceButtonView::OnMnemonic(char key) { return ClickOnMnemonic(key); }

void ChoiceButtonView::DrawItem(const DRAWITEMSTRUCT& item) {
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const StyleColours& colours = screen_.Colours();
    const DpiScale scale = screen_.Scale();
    const bool rtl = screen_.RightToLeft();
    const RECT rect = item.rcItem;
    HDC dc = item.hDC;
    // The whole item is filled first, because the glyph and the text are drawn over it
    // transparently.
    FillSolid(dc, rect, colours.Get(kColourBodyBackground));

    const int size = std::min<int>(scale(kGlyphSize), rect.bottom - rect.top);
    RECT glyph;
    // The glyph is centred vertically, at the right edge for right-to-left screens and at the left
    // edge otherwise.
    glyph.top = rect.top + (rect.bottom - rect.top - size) / 2;
    glyph.bottom = glyph.top + size;
    glyph.left = rtl ? rect.right - size : rect.left;
    glyph.right = glyph.left + size;

    bool themed = false;
    if (!colours.Custom() && ThemeLibrary::Get().DesktopThemed() && themeCache_) {
        // Checked states sit four after the plain ones, so checked and pressed is 3 + 4 = 7.
        const int state = (disabled ? kDisabled : pressed ? kPressed : kNormal) + (Checked() ? kCheckedOffset : 0);
        themed = themeCache_->Draw(dc, glyph, state);
    }
    if (!themed) {
        if (radio_) DrawClassicCircle(dc, glyph, pressed, disabled);
        else DrawClassicBox(dc, glyph, pressed, disabled);
    }

    RECT textRect = rect;
    if (rtl) textRect.right = glyph.left - scale(kGlyphGap);
    else textRect.left = glyph.right + scale(kGlyphGap);
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    if (rtl) format |= DT_RIGHT | DT_RTLREADING;
    SelectedObject font(dc, ControlFont());
    // Centred as a block, however many lines the text wraps to.
    RECT measured = textRect;
    ::DrawTextA(dc, text_.c_str(), -1, &measured, format | DT_CALCRECT);
    // DT_CALCRECT with word breaks keeps the width and grows the height to fit the wrapped text.
    // The height is capped at the item's, so the block never centres outside it.
    const int textHeight = std::min<int>(measured.bottom - measured.top, rect.bottom - rect.top);
    textRect.top = rect.top + (rect.bottom - rect.top - textHeight) / 2;
    textRect.bottom = textRect.top + textHeight;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colours.Get(disabled ? kColourDisabledText : kColourBodyText));
    ::DrawTextA(dc, text_.c_str(), -1, &textRect, format);
    // The focus rectangle hugs the text's measured width on its reading side, one pixel wider each
    // way. It is skipped for empty text or when focus cues are hidden.
    if (focused && !(item.itemState & ODS_NOFOCUSRECT) && !text_.empty()) {
        RECT focusRect = textRect;
        const int textWidth = measured.right - measured.left;
        if (rtl) focusRect.left = std::max<LONG>(textRect.left, textRect.right - textWidth);
        else focusRect.right = std::min<LONG>(textRect.right, textRect.left + textWidth);
        ::InflateRect(&focusRect, 1, 0);
        ::DrawFocusRect(dc, &focusRect);
    }
}

void ChoiceButtonView::DrawClassicBox(HDC dc, const RECT& glyph, bool pressed, bool disabled) {
    const StyleColours& colours = screen_.Colours();
    const int l = glyph.left, t = glyph.top, r = glyph.right - 1, b = glyph.bottom - 1;
    // A sunken square: dark edges on the top and left, light ones below.
    DrawLine(dc, colours.Get(kColour3DShadow), l, b, l, t);
    DrawLine(dc, colours.Get(kColour3DShadow), l, t, r, t);
    DrawLine(dc, colours.Get(kColour3DDarkShadow), l + 1, b - 1, l + 1, t + 1);
    DrawLine(dc, colours.Get(kColour3DDarkShadow), l + 1, t + 1, r - 1, t + 1);
    DrawLine(dc, colours.Get(kColour3DHighlight), l, b, r + 1, b);
    DrawLine(dc, colours.Get(kColour3DHighlight), r, t, r, b);
    DrawLine(dc, colours.Get(kColour3DLight), l + 1, b - 1, r, b - 1);
    DrawLine(dc, colours.Get(kColour3DLight), r - 1, t + 1, r - 1, b - 1);
    // The area inside the two-pixel sunken frame.
    const RECT inside{l + 2, t + 2, r - 1, b - 1};
    FillSolid(dc, inside, colours.Get(pressed || disabled ? kColour3DFace : kColourControlBackground));
    if (!Checked()) return;
    // The tick: down to a low point, then up to the right, a few pixels thick.
    const int w = inside.right - inside.left;
    const COLORREF mark = colours.Get(disabled ? kColourDisabledText : kColourControlText);
    const int thickness = std::max(2, w / 4);
    // Traced for a 13-pixel glyph at (0,0): w = 9 and thickness 2; A = (3,5), B = (5,7), C =
    // (10,2). That gives a two-pixel stroke down to B, then up and to the right.
    const int ax = inside.left + w / 6, ay = inside.top + w * 2 / 5;
    const int bx = inside.left + w * 2 / 5, by = ay + (bx - ax);
    const int cx = inside.right - w / 6, cy = by - (cx - bx);
    for (int i = 0; i < thickness; ++i) {
        DrawLine(dc, mark, ax, ay + i, bx, by + i);
        DrawLine(dc, mark, bx, by + i, cx + 1, cy + i - 1);
    }
}

void ChoiceButtonView::DrawClassicCircle(HDC dc, const RECT& glyph, bool pressed, bool disabled) {
    // The classic circle is a shadow outline filled with the face or control background, then a
    // darker inner arc. GDI draws arcs counter-clockwise by default, so the arc from top-right to
    // bottom-left covers the upper-left half. A filled dot is added when checked.
    const StyleColours& colours = screen_.Colours();
    // The stock DC pen and brush take their colours here: no GDI objects made.
    SelectedObject pen(dc, ::GetStockObject(DC_PEN));
    SelectedObject brush(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCPenColor(dc, colours.Get(kColour3DShadow));
    ::SetDCBrushColor(dc, colours.Get(pressed || disabled ? kColour3DFace : kColourControlBackground));
    ::Ellipse(dc, glyph.left, glyph.top, glyph.right, glyph.bottom);
    ::SetDCPenColor(dc, colours.Get(kColour3DDarkShadow));
    ::Arc(dc, glyph.left + 1, glyph.top + 1, glyph.right - 1, glyph.bottom - 1, glyph.right, glyph.top, glyph.left,
          glyph.bottom);
    if (Checked()) {
        const int size = glyph.right - glyph.left;
        // A 13-pixel glyph gives an inset of max(3, 3) = 3, so the dot is 7 pixels wide.
        const int inset = std::max(3, size * 3 / 10);
        const COLORREF dot = colours.Get(disabled ? kColourDisabledText : kColourControlText);
        ::SetDCPenColor(dc, dot);
        ::SetDCBrushColor(dc, dot);
        ::Ellipse(dc, glyph.left + inset, glyph.top + inset, glyph.right - inset, glyph.bottom - inset);
    }
}

bool CheckBoxView::CreateWindowFor(HWND canvas) {
    const bool created = ChoiceButtonView::CreateWindowFor(canvas);
    // Bind runs whatever window creation returned, so the flag takes the record's state when the
    // screen is built.
    Bind();
    return created;
}

bool CheckBoxView::Checked() const {
    const auto* box = dynamic_cast<const CWIZCtrlCheckBox*>(&record_);
    return box && box->checked != 0;
}

void CheckBoxView::SetChecked(bool checked) {
    auto* box = dynamic_cast<CWIZCtrlCheckBox*>(&record_);
    if (!box) return;
    box->checked = checked ? 1 : 0;
    Bind();
    Redraw();
}

void CheckBoxView::Bind() {
    const auto* box = dynamic_cast<const CWIZCtrlCheckBox*>(&record_);
    // The flag is left alone when the record names no variable or the control is hidden.
    if (!box || box->variable.empty() || !record_.visible) return;
    screen_.Host().SetGlobalFlag(box->variable, box->checked != 0);
}

bool RadioButtonView::Checked() const {
    const auto* radio = dynamic_cast<const CWIZCtrlRadioButton*>(&record_);
    return radio && radio->checked != 0;
}

void RadioButtonView::SetChecked(bool checked) {
    auto* radio = dynamic_cast<CWIZCtrlRadioButton*>(&record_);
    if (!radio) return;
    radio->checked = checked ? 1 : 0;
    Redraw();
    // Unchecking touches no other radio, which is also what ends the recursion below.
    if (!checked) return;
    for (const auto& view : screen_.Controls()) {
        auto* other = dynamic_cast<RadioButtonView*>(view.get());
        if (other && other != this && other->Checked() && SameGroup(*other)) other->SetChecked(false);
    }
}

int RadioButtonView::GroupRun() const {
    // Counts group-start flags among radio records before this one, ignoring the first radio's
    // flag and skipping non-radio controls. Radios A (start), B, C (start), D give 0, 0, 1, 1; the
    // answer is -1 when this view is not in the screen's list.
    int run = 0;
    bool first = true;
    for (const auto& view : screen_.Controls()) {
        const auto* radio = dynamic_cast<const CWIZCtrlRadioButton*>(&view->Record());
        if (!radio) continue;
        if (radio->groupStart && !first) ++run;
        first = false;
        if (view.get() == this) return run;
    }
    return -1;
}

bool RadioButtonView::SameGroup(const RadioButtonView& other) const {
    // The id range wins only when its first id is positive and not above the last;
    // LayoutLicenseAgreement sets such a range for its two radios.
    const auto* radio = dynamic_cast<const CWIZCtrlRadioButton*>(&record_);
    if (radio && radio->groupFirstId > 0 && radio->groupFirstId <= radio->groupLastId)
        return other.Id() >= radio->groupFirstId && other.Id() <= radio->groupLastId;
    return GroupRun() == other.GroupRun();
}

}  // namespace nb

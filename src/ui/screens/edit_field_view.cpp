/*
 * Views of text fields and group boxes. An edit field's window style comes from its record; a
 * masked field then gets its mask from the screen's texts, the stored text goes in, and the text
 * the window shows becomes text_ and the session variable. Each EN_CHANGE that changes the text
 * updates text_, the variable and the screen through a text-changed message, except during
 * creation, when creating_ is set. Switching between one and more lines makes the window anew in
 * its old tab place. A group box is a button window at the bottom of the z-order, in the body's
 * colours.
 */
#include "ui/screens/edit_field_view.h"

#include <cstdint>
#include <cstdio>

#include "core/screens/control_types.h"
#include "ui/dialogs/dialog_layout.h"
#include "ui/screens/screen_host.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

// The id of the first numbered edit field: id 821 is number 1.
constexpr std::int32_t kFirstNumberedEditId = 821;

}  // namespace

bool EditFieldView::Multiline() const {
    const auto* field = dynamic_cast<const CWIZCtrlEditField*>(&record_);
    return field && field->style == 1;
}

bool EditFieldView::CreateWindowFor(HWND canvas) {
    const auto* field = dynamic_cast<const CWIZCtrlEditField*>(&record_);
    if (!field) return false;
    DWORD style = WS_TABSTOP;
    if (Multiline()) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (field->verticalScrollBar == 1) style |= WS_VSCROLL;
        if (field->horizontalScrollBar == 1) style |= WS_HSCROLL | ES_AUTOHSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (field->inputMode == 1) style |= ES_PASSWORD;
    if (field->textAlign == 1) style |= ES_CENTER;
    else if (field->textAlign == 2) style |= ES_RIGHT;
    // A disabled field is also read-only; SetEnabled keeps the two in step afterwards.
    if (!record_.enabled) style |= WS_DISABLED | ES_READONLY;
    DWORD exStyle = WS_EX_CLIENTEDGE;
    if (screen_.RightToLeft()) {
        exStyle |= WS_EX_RTLREADING;
        // Right-to-left screens right-align fields that ask for default alignment (0); explicit
        // centre or right stays.
        if (field->textAlign == 0) style |= ES_RIGHT;
    }
    // Made empty, so the mask can be attached before any text reaches the window.
    if (!MakeWindow(canvas, "EDIT", "", style, exStyle)) return false;

    // SetWindowTextA below sends EN_CHANGE, which OnCommand ignores while this is set.
    creating_ = true;
    // Any mask of an earlier window is dropped before a new one is looked up, as SetMultiline
    // calls this again.
    mask_.reset();
    if (field->inputMode == 2) {
        // The mask and its prompt symbol come from the screen's texts under
        // the field's number; the mask must be in place before the value.
        std::string mask, prompt;
        // Example: id 825 gives number 5 and the text ids "IDS_CTRL_EDIT_MASK_05" and
        // "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_05"; ids outside 821 to 919 get no mask.
        const std::int64_t number = std::int64_t{record_.id} - kFirstNumberedEditId + 1;
        if (number >= 1 && number <= 99) {
            char id[64];
            std::snprintf(id, sizeof id, "IDS_CTRL_EDIT_MASK_%02d", static_cast<int>(number));
            screen_.Record().Language().TryGetText(id, &mask);
            std::snprintf(id, sizeof id, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%02d", static_cast<int>(number));
            screen_.Record().Language().TryGetText(id, &prompt);
        }
        if (!mask.empty()) {
            // The prompt is the first character of its text, or a space when that text is empty or
            // missing.
            mask_ = std::make_unique<MaskedInputDialog>(mask, prompt.empty() ? ' ' : prompt[0]);
            AttachMaskedInput(window_.get(), *mask_);
        }
    }
    ::SetWindowTextA(window_.get(), text_.c_str());
    creating_ = false;
    // Scripts read what the window shows (a mask adds its literals).
    text_ = WindowText(window_.get());
    // Bind needs the window, so the variable is set only after it exists.
    Bind();
    return true;
}

// Without a window the text is only stored, for CreateWindowFor to use.
void EditFieldView::SetText(const std::string& text) {
    if (!window_) {
        text_ = text;
        return;
    }
    // The change notification compares with the text before.
    ::SetWindowTextA(window_.get(), text.c_str());
    // SetWindowTextA ran while text_ still held the old text, so OnCommand saw a change, bound and
    // notified; text_ then takes what the window shows.
    text_ = WindowText(window_.get());
}

void EditFieldView::SetEnabled(bool enabled) {
    ControlView::SetEnabled(enabled);
    // Matches the ES_READONLY that CreateWindowFor gives a disabled field.
    if (window_) ::SendMessageA(window_.get(), EM_SETREADONLY, enabled ? FALSE : TRUE, 0);
}

std::string EditFieldView::CurrentText() const { return window_ ? WindowText(window_.get()) : text_; }

void EditFieldView::SetMultiline(bool multiline) {
    auto* field = dynamic_cast<CWIZCtrlEditField*>(&record_);
    // Nothing changes for a record that is not an edit field or already has the wanted mode.
    if (!field || Multiline() == multiline) return;
    field->style = multiline ? 1 : 0;
    if (!window_) return;
    // The typed text is kept so the new window starts with it.
    text_ = CurrentText();
    HWND canvas = ::GetParent(window_.get());
    const bool focused = ::GetFocus() == window_.get();
    window_.reset();
    // CreateWindowFor reads the record's style, which now holds the new mode.
    CreateWindowFor(canvas);
    // The new window goes where the old one was in the tab order.
    if (ControlView* before = nullptr; window_) {
        // Finds the last control before this one in the screen's list that has a window; placing
        // the new window after it in the z-order puts it back in the tab order, or first when
        // there is none.
        for (const auto& view : screen_.Controls()) {
            if (view.get() == this) break;
            if (view->Window()) before = view.get();
        }
        ::SetWindowPos(window_.get(), before ? before->Window() : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (focused) ::SetFocus(window_.get());
    }
}

void EditFieldView::OnCommand(int notification) {
    // Only text changes count, and none while the window is being made.
    if (notification != EN_CHANGE || !window_ || creating_) return;
    // A mask re-sets its text now and then without changing it.
    std::string text = WindowText(window_.get());
    // An unchanged text sends no message and leaves the variable as is.
    if (text == text_) return;
    text_ = std::move(text);
    Bind();
    ControlMessage message = NewMessage(kCtrlMsgTextChanged);
    message.AddString("Text", text_);
    SendControlMessage(message);
}

void EditFieldView::Bind() {
    const auto* field = dynamic_cast<const CWIZCtrlEditField*>(&record_);
    // A field with no variable, a hidden field or one without a window writes nothing.
    if (!field || field->variable.empty() || !record_.visible || !window_) return;
    screen_.Host().SetSessionVariable(field->variable, WindowText(window_.get()));
}

HBRUSH EditFieldView::ControlColours(HDC dc) { return FieldColours(dc); }

void EditFieldView::OnFocusedByLabel() {
    if (!window_) return;
    ::SendMessageA(window_.get(), EM_SETSEL, 0, -1);
    ::SendMessageA(window_.get(), EM_SCROLLCARET, 0, 0);
}

bool GroupBoxView::CreateWindowFor(HWND canvas) {
    const DWORD exStyle = screen_.RightToLeft() ? WS_EX_RTLREADING : 0;
    if (!MakeWindow(canvas, "BUTTON", text_.c_str(), BS_GROUPBOX | BS_FLAT, exStyle)) return false;
    // Below the controls it frames, so it never paints over them.
    ::SetWindowPos(window_.get(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

// Unlike FieldColours, this uses the style's colours even when the style has no custom colours.
HBRUSH GroupBoxView::ControlColours(HDC dc) {
    // The caption sits on the body, in the body's colours.
    const StyleColours& colours = screen_.Colours();
    ::SetTextColor(dc, colours.Get(kColourBodyText));
    ::SetBkColor(dc, colours.Get(kColourBodyBackground));
    ::SetDCBrushColor(dc, colours.Get(kColourBodyBackground));
    return static_cast<HBRUSH>(::GetStockObject(DC_BRUSH));
}

}  // namespace nb

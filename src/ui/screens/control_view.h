#pragma once
// A control of the screen on display: its window (if its kind has one), its
// font and its text. The control's record keeps what must outlive the window
// (identity, visibility, settings); a view lives while its screen is current.
//
// Each control kind's view is one class; the table in control_views.cpp
// gives each kind's type code its view, so adding a kind's view is adding a
// class and a row (ControlViewRowOf).
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/type_table.h"
#include "core/screens/control_base.h"
#include "core/screens/control_message.h"
#include "sys/handle.h"

namespace nb {

class ScreenView;

class ControlView {
public:
    ControlView(ScreenView& screen, CWIZCtrlBase& record) : screen_(screen), record_(record) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    CWIZCtrlBase& Record() const { return record_; }
    std::int32_t Id() const { return record_.id; }

    // Where the control goes on the canvas, in device pixels.
    RECT Rect() const { return rect_; }
    void SetRect(const RECT& rect);

    // Makes the window (none for painted kinds) with the view's text; false
    // when the window could not be made (the control then has none).
    virtual bool CreateWindowFor(HWND canvas) = 0;
    // Hands the window over to be destroyed once the message being handled
    // is done: a control that is clicked may end its own screen.
    void ReleaseWindow(std::vector<unique_hwnd>& pendingDestroy);
    HWND Window() const { return window_.get(); }
    // The top-level control window that holds `window` (an editable combo
    // box's edit, say), or `window` itself.
    static HWND ControlWindowOf(HWND canvas, HWND window);

    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& text);
    void SetVisible(bool visible);
    virtual void SetEnabled(bool enabled);
    // Shows or hides the window as the record says.
    void ApplyVisibility();

    // Painted kinds draw themselves with the screen.
    virtual void Paint(HDC dc) {}
    // Owner-drawn windows draw themselves when the canvas is asked to.
    virtual void DrawItem(const DRAWITEMSTRUCT& item) {}
    // A notification the window sent its parent (WM_COMMAND's code).
    virtual void OnCommand(int notification) {}
    // The colours of a window the system paints (the canvas's WM_CTLCOLOR*
    // messages): a brush for the background, or null for the system's look.
    virtual HBRUSH ControlColours(HDC dc) { return nullptr; }
    // Alt+key: true when the control takes the key.
    virtual bool OnMnemonic(char key) { return false; }
    // The mnemonic of the label before the control has just given it the focus.
    virtual void OnFocusedByLabel() {}
    virtual bool IsButton() const { return false; }

protected:
    // Called while the window still exists and shows, before it goes: a kind
    // keeps what the user made of it (items, choices) in its record here.
    virtual void BeforeRelease() {}
    // The control font of the screen's style, made once per window.
    HFONT ControlFont();
    // Makes the control's window at its place on the canvas, with the
    // control id as window id, the control font and the stored enabled state;
    // WS_CHILD and, for a visible control, WS_VISIBLE are added here.
    bool MakeWindow(HWND canvas, const char* windowClass, const char* text, DWORD style, DWORD exStyle);
    // Text fields, lists and combo boxes: the style's control colours, or the
    // system's look (null) without custom colours.
    HBRUSH FieldColours(HDC dc);
    // Alt+key on a clickable control: clicks it when its text offers the key.
    bool ClickOnMnemonic(char key);
    // A message from this control, for SendControlMessage.
    ControlMessage NewMessage(std::int32_t messageId) const;
    void SendControlMessage(ControlMessage& message);

    ScreenView& screen_;
    CWIZCtrlBase& record_;
    RECT rect_{};
    std::string text_;
    unique_hwnd window_;
    unique_hfont font_;
};

// A control kind's view: the kind's type code (the row of the same code in
// the table of control kinds) and how to make the view of its records.
struct ControlViewRow {
    std::int32_t typeCode;
    std::unique_ptr<ControlView> (*make)(ScreenView& screen, CWIZCtrlBase& record);
};

using ControlViewTable = RowTable<ControlViewRow>;

template <class View>
std::unique_ptr<ControlView> MakeViewOf(ScreenView& screen, CWIZCtrlBase& record) {
    return std::make_unique<View>(screen, record);
}

// The row that shows records of the class `Control` with a `View`.
template <class Control, class View>
constexpr ControlViewRow ControlViewRowOf() {
    return ControlViewRow{Control::kTypeCode, &MakeViewOf<View>};
}

// The view of every control kind the screens can show.
ControlViewTable ControlViews();

// The view of a control record, or null for a kind the screens cannot show yet.
std::unique_ptr<ControlView> MakeControlView(ScreenView& screen, CWIZCtrlBase& record,
                                             ControlViewTable views = ControlViews());

// True when the text holds the key, in upper case, right after a single "&".
bool TextHasMnemonic(const std::string& text, char key);

}  // namespace nb

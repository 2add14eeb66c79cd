#pragma once
// The screen on display: its layout into banner, body and footer, its fonts,
// the views of its controls, painting, keyboard moves between controls, and
// the event scripts that control messages and navigation run. A view is made
// when its screen becomes current and dropped when another one does; what
// must survive (texts, visibility, settings) stays in the screen's records.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/control_message.h"
#include "core/screens/screen_base.h"
#include "sys/handle.h"
#include "ui/screens/control_view.h"
#include "ui/screens/dpi_scale.h"
#include "ui/screens/style_colours.h"

namespace nb {

class ScreenHost;
struct ScreenImages;

class ScreenView {
public:
    ScreenView(CWIZScreenBase& screen, ScreenHost& host, const ScreenImages& images, DpiScale scale);
    ~ScreenView();
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    CWIZScreenBase& Record() const { return screen_; }
    ScreenHost& Host() const { return host_; }
    DpiScale Scale() const { return scale_; }
    const StyleColours& Colours() const { return colours_; }
    bool RightToLeft() const { return rtl_; }
    HWND Canvas() const { return canvas_; }

    // Lays the screen out over the canvas's client area: areas, fonts, the
    // footer buttons and the screen type's own controls.
    void Layout(HWND canvas);
    // Makes the control windows in tab order (the order Tab walks).
    void CreateControls();
    // Hands every control window over to be destroyed after the current
    // message (see ControlView::ReleaseWindow).
    void ReleaseControls(std::vector<unique_hwnd>& pendingDestroy);

    void Paint(HDC dc);

    // The current language's text for a string id, the screen's default when
    // its tables lack it, session variables replaced.
    std::string Text(const std::string& stringId) const;
    std::string ControlText(const CWIZCtrlBase& control) const;

    const std::vector<std::unique_ptr<ControlView>>& Controls() const { return views_; }
    ControlView* FindView(std::int32_t controlId) const;
    ControlView* FindViewByWindow(HWND window) const;

    // Runs the event of that name when the screen has it.
    void RunEvent(const std::string& eventName, const std::string& preamble = "");
    bool HasEvent(const std::string& eventName) const { return screen_.FindEvent(eventName) != nullptr; }
    // The footer buttons run their events; everything not handled goes to
    // "On Ctrl Message".
    void OnControlMessage(ControlMessage& message);

    void UpdateDefaultButton();
    ControlView* DefaultButton() const;
    // Tab walks the tab stops; it passes over the rest of a run of radio
    // buttons and enters one at its checked button.
    void Tab(bool previous, HWND from);
    // Left and up step back, right and down forward; a radio button reached
    // that way is checked as if clicked.
    void Arrow(WPARAM key, HWND from);
    HWND FocusControl() const { return focusControl_; }
    void SetFocusControl(HWND window) { focusControl_ = window; }

    // Progress screens start their work on the first paint after being laid
    // out, never while "On Preload" runs.
    bool IsProgressScreen() const;
    bool preloading = false;
    bool workPending = false;

    // Layout results in canvas pixels.
    RECT screenRect{}, bannerRect{}, bodyRect{}, footerRect{}, controlArea{};
    HFONT TitleFont() const { return titleFont_.get(); }
    HFONT SubtitleFont() const { return subtitleFont_.get(); }
    HFONT ControlFont() const { return controlFont_.get(); }
    HFONT StaticFont(bool heading) const { return heading ? headingFont_.get() : bodyFont_.get(); }
    // The height of a text wrapped to the width in the font.
    int MeasureTextHeight(HFONT font, const std::string& text, int width, bool prefix = true) const;
    int LineHeight(HFONT font) const;
    // The rectangle DrawText would fill with the text in the font, from
    // (0, 0), `width` wide (DT_CALCRECT is added).
    RECT MeasureText(HFONT font, const std::string& text, int width, UINT format) const;

private:
    void LayoutFooterButtons();
    void PaintHeaderTexts(HDC dc);
    void PaintSeparator(HDC dc, int y);

    CWIZScreenBase& screen_;
    ScreenHost& host_;
    const ScreenImages& images_;
    DpiScale scale_;
    StyleColours colours_;
    bool rtl_ = false;
    HWND canvas_ = nullptr;
    HWND focusControl_ = nullptr;
    std::vector<std::unique_ptr<ControlView>> views_;
    unique_hfont titleFont_, subtitleFont_, controlFont_, headingFont_, bodyFont_;
    // Layouts measure many texts: one memory DC serves them all.
    mutable unique_hdc measureDc_;
};

}  // namespace nb

/*
 * Measures text in the font a control uses by selecting that font into a screen device context.
 * MeasureTextBlock splits the text at LF and reports the widest line, the number of lines and that
 * number times tmHeight; MeasureTextWidth measures a single line. Both answer zeros when no screen
 * device context is available.
 */
#include "ui/dialogs/text_measure.h"

#include <algorithm>

#include "sys/handle.h"

namespace nb {

namespace {

// A screen device context with the control's font selected, restored when it goes.
class ControlFontDc {
public:
    explicit ControlFontDc(HWND control)
        : dc_(::GetDC(nullptr)),
          font_(dc_.get(), reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0))) {}

    HDC get() const { return dc_.get(); }

private:
    unique_screen_dc dc_;
    // font_ is declared after dc_, so it is built once the DC exists and is undone before the DC
    // is released.
    SelectedObject font_;
};

int LineWidth(HDC dc, const std::string& line) {
    SIZE size{};
    if (!line.empty()) ::GetTextExtentPoint32A(dc, line.data(), static_cast<int>(line.size()), &size);
    return size.cx;
}

}  // namespace

TextBlockSize MeasureTextBlock(HWND control, const std::string& text) {
    ControlFontDc dc(control);
    TextBlockSize size;
    if (!dc.get()) return size;
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc.get(), &metrics);
    size.lineHeight = metrics.tmHeight;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size.width = std::max(size.width, LineWidth(dc.get(), line));
        // "ab\r\n\ncd" gives three lines, "ab", "" and "cd", and a trailing LF adds one more empty
        // line.
        ++size.lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    size.height = size.lines * size.lineHeight;
    return size;
}

int MeasureTextWidth(HWND control, const std::string& text) {
    ControlFontDc dc(control);
    return dc.get() ? LineWidth(dc.get(), text) : 0;
}

}  // namespace nb

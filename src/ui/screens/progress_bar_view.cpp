/*
 * `ProgressBarView` draws an owner-drawn STATIC as a progress bar from `begin_`, `end_`,
 * `position_` and `step_`. When the screen's colours are not custom, it draws with the
 * visual-style PROGRESS parts or in that theme's colours. Otherwise it draws a flat bar in the
 * screen's colours, either smooth or in blocks. Every setter stores its value and calls `Redraw`,
 * which repaints at once when a window exists. The range is taken from the record at construction,
 * and any text is drawn centred over the bar.
 */
#include "ui/screens/progress_bar_view.h"

#include <algorithm>
#include <cstdint>

#include "core/screens/control_types.h"
#include "sys/handle.h"
#include "ui/screens/screen_view.h"
#include "ui/screens/theme_library.h"

namespace nb {

namespace {

constexpr int kBarPart = 1;         // PP_BAR
constexpr int kChunkPart = 3;       // PP_CHUNK
constexpr int kFillColourHint = 3821;  // TMT_FILLCOLORHINT

const CWIZCtrlProgressBar* BarRecord(const CWIZCtrlBase& record) {
    return dynamic_cast<const CWIZCtrlProgressBar*>(&record);
}

}  // namespace

ProgressBarView::ProgressBarView(ScreenView& screen, CWIZCtrlBase& record) : ControlView(screen, record) {
    // Only a progress-bar record supplies a range, and the position starts at the beginning of
    // that range.
    if (const CWIZCtrlProgressBar* bar = BarRecord(record)) SetRange(bar->minimum, bar->maximum);
    position_ = begin_;
}

bool ProgressBarView::CreateWindowFor(HWND canvas) {
    const DWORD exStyle = screen_.RightToLeft() ? WS_EX_RTLREADING : 0;
    return MakeWindow(canvas, "STATIC", "", SS_OWNERDRAW, exStyle);
}

void ProgressBarView::SetText(const std::string& text) {
    text_ = text;
    Redraw();
}

void ProgressBarView::SetPosition(int position) {
    position_ = position;
    Redraw();
}

void ProgressBarView::SetRange(int begin, int end) {
    // Both ends are narrowed to 16 bits.
    begin_ = static_cast<std::int16_t>(begin);
    end_ = static_cast<std::int16_t>(end);
    Redraw();
}

void ProgressBarView::Step() {
    position_ += step_;
    // Only an overshoot past the end wraps. With begin 0, end 100, position 95 and step 10, the
    // 105 becomes 0 + 5 % 100 = 5. `std::max` keeps an empty range from dividing by zero.
    if (position_ > end_) position_ = begin_ + (position_ - end_) % std::max(1, end_ - begin_);
    Redraw();
}

void ProgressBarView::Redraw() {
    if (!window_) return;
    ::InvalidateRect(window_.get(), nullptr, FALSE);
    ::UpdateWindow(window_.get());
}

void ProgressBarView::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    const StyleColours& colours = screen_.Colours();
    const CWIZCtrlProgressBar* bar = BarRecord(record_);
    const bool smooth = bar && bar->style == 1;
    const bool themeParts = bar && bar->themeStyleBars == 1;

    COLORREF background = colours.Get(kColourControlBackground);
    COLORREF fill = colours.Get(kColourProgressFill);
    ThemeLibrary& themes = ThemeLibrary::Get();
    // Themes are used only when the screen's colours are not custom; a null handle leads to flat
    // drawing.
    ThemeHandle theme = !colours.Custom() ? themes.Open(window_.get(), L"PROGRESS") : nullptr;
    if (theme && !themeParts) {
        // Flat drawing in the theme's own colours.
        themes.Colour(theme, kBarPart, 0, kFillColourHint, &background);
        themes.Colour(theme, kChunkPart, 0, kFillColourHint, &fill);
    }

    const int span = std::max(1, end_ - begin_);
    const int done = std::clamp(position_ - begin_, 0, span);
    RECT inner = area;
    ::InflateRect(&inner, -1, -1);
    RECT filled = inner;
    // With an inner width of 200, range 0..100 and position 40, the fill is 200 × 40 / 100 = 80
    // pixels. The 64-bit product keeps wide bars from overflowing.
    filled.right = inner.left + static_cast<int>(static_cast<long long>(inner.right - inner.left) * done / span);

    // If the theme part fails to draw, the flat drawing below is used instead.
    if (theme && themeParts && themes.DrawBackground(theme, dc, kBarPart, 1, area)) {
        RECT chunks = filled;
        // The chunk part is drawn only when some progress has been made.
        if (chunks.right > chunks.left) themes.DrawBackground(theme, dc, kChunkPart, 1, chunks);
    } else {
        FrameSolid(dc, area, colours.Get(kColour3DShadow));
        FillSolid(dc, inner, background);
        if (smooth) {
            FillSolid(dc, filled, fill);
        } else {
            // Blocks two-thirds as wide as the bar is high, two pixels apart.
            const int height = inner.bottom - inner.top;
            // For an inner height of 18 the blocks are 12 wide, start at `left + 1`, `left + 15`
            // and so on, and the last block is cut at the filled edge.
            const int block = std::max(2, height * 2 / 3);
            for (LONG x = inner.left + 1; x < filled.right; x += block + 2) {
                RECT piece{x, inner.top + 1, std::min<LONG>(x + block, filled.right), inner.bottom - 1};
                FillSolid(dc, piece, fill);
            }
        }
    }
    // `Close` is also reached with a null handle.
    themes.Close(theme);

    if (!text_.empty()) {
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, colours.Get(kColourControlText));
        SelectedObject font(dc, ControlFont());
        // The text is centred over the whole area and drawn after the bar so it stays on top.
        RECT textRect = area;
        ::DrawTextA(dc, text_.c_str(), -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

}  // namespace nb

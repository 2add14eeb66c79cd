#include "ui/screens/screen_layouts.h"

#include <algorithm>
#include <array>

#include "core/screens/body_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "ui/screens/screen_view.h"
#include "ui/screens/static_text_view.h"

namespace nb {

namespace {

int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The measured height of a painted text across the control area.
int MeasuredHeight(ScreenView& screen, ControlView& view, int width) {
    auto* text = dynamic_cast<StaticTextView*>(&view);
    if (!text) return 0;
    return screen.MeasureTextHeight(text->Font(), text->Text(), width, text->Prefix());
}

void TurnOffPrefix(ScreenView& screen, std::int32_t id) {
    if (auto* text = dynamic_cast<StaticTextView*>(screen.FindView(id))) text->SetPrefix(false);
}

// Heading at the top with its measured height, the body text below it; the
// body takes the whole area when the heading is hidden.
void LayoutStaticText(ScreenView& screen) {
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    ControlView* heading = screen.FindView(CWIZScreenStaticText::kHeadingId);
    ControlView* body = screen.FindView(CWIZScreenStaticText::kBodyTextId);
    int bodyTop = area.top;
    if (heading && heading->Record().visible) {
        const int height = std::min<int>(MeasuredHeight(screen, *heading, area.right - area.left), Height(area));
        heading->SetRect(RECT{area.left, area.top, area.right, area.top + height});
        bodyTop = area.top + height + scale(5);
    }
    if (body) body->SetRect(RECT{area.left, std::min<LONG>(bodyTop, area.bottom), area.right, area.bottom});
}

// The top instructions, two labels and a bar, two labels and a bar, stacked
// down from the top. Gaps shrink to fit; if even that fails the stack is
// built up from the bottom and what falls above the top gets no height.
void LayoutProgressBars(ScreenView& screen) {
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int width = area.right - area.left;
    TurnOffPrefix(screen, kTopInstructionsId);

    constexpr int kFirstLabel = CWIZScreenProgressBars::kFirstLabelId;
    const std::array<std::int32_t, 7> ids = {kTopInstructionsId, kFirstLabel,     kFirstLabel + 1,
                                             CWIZScreenProgressBars::kFirstBarId, kFirstLabel + 2, kFirstLabel + 3,
                                             CWIZScreenProgressBars::kSecondBarId};
    // The gap above each element after the first.
    std::array<int, 7> gaps = {0, scale(30), scale(5), scale(5), scale(10), scale(5), scale(5)};
    std::array<int, 7> heights{};
    std::array<bool, 7> shown{};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ControlView* view = screen.FindView(ids[i]);
        shown[i] = view && view->Record().visible;
        if (!shown[i]) continue;
        const bool bar = ids[i] == CWIZScreenProgressBars::kFirstBarId || ids[i] == CWIZScreenProgressBars::kSecondBarId;
        heights[i] = bar ? screen.LineHeight(screen.ControlFont()) + scale(4) : MeasuredHeight(screen, *view, width);
    }
    // A hidden element adds neither height nor gap, except the first label,
    // whose gap below the instructions stays.
    auto gapCounts = [&](std::size_t i) { return shown[i] || i == 1; };
    auto total = [&]() {
        int sum = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) sum += (gapCounts(i) ? gaps[i] : 0) + heights[i];
        return sum;
    };
    const int minimumGap = scale(5);
    while (total() > Height(area)) {
        bool shrunk = false;
        for (std::size_t i = 1; i < gaps.size(); ++i) {
            if (gaps[i] > minimumGap) {
                --gaps[i];
                shrunk = true;
            }
        }
        if (!shrunk) break;
    }

    std::array<RECT, 7> rects{};
    if (total() <= Height(area)) {
        int y = area.top;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (gapCounts(i)) y += gaps[i];
            rects[i] = RECT{area.left, y, area.right, y + heights[i]};
            y += heights[i];
        }
    } else {
        int bottom = area.bottom;
        for (std::size_t i = ids.size(); i-- > 0;) {
            int top = bottom - heights[i];
            if (top < area.top) rects[i] = RECT{area.left, area.top, area.right, area.top};
            else rects[i] = RECT{area.left, top, area.right, bottom};
            bottom = top - (gapCounts(i) ? gaps[i] : 0);
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ControlView* view = screen.FindView(ids[i])) view->SetRect(rects[i]);
}

struct TypeLayout {
    std::int32_t screenType;
    void (*layout)(ScreenView&);
};

const TypeLayout kTypeLayouts[] = {
    {kScreenStaticText, LayoutStaticText},
    {kScreenProgressBars, LayoutProgressBars},
};

}  // namespace

void LayoutScreenType(ScreenView& screen) {
    for (const TypeLayout& entry : kTypeLayouts) {
        if (entry.screenType == screen.Record().type) {
            entry.layout(screen);
            return;
        }
    }
}

}  // namespace nb

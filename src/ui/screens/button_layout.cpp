// The buttons screen: up to six rows of a button and the label that says
// what it does, between the top and bottom instructions.
#include <algorithm>

#include "core/screens/slot_screen_types.h"
#include "ui/screens/layout_support.h"
#include "ui/screens/screen_type_layouts.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

// One listed slot: its button, its label, and the label's height measured at the label column's
// width; the height stays 0 when the slot has no label view.
struct Row {
    ControlView* button;
    ControlView* label;
    int labelHeight;
};

// Places the rows from `y` down; answers the bottom of the last row.
int PlaceRows(const std::vector<Row>& rows, const RECT& area, int y, int buttonWidth, int buttonHeight,
              int rowHeight, int gap, bool limitLabels) {
    // Each row starts `gap` below the `y` it follows. The button is clipped to the area's width
    // and height, and the label sits to its right with the shared row height, its bottom cut at
    // the area's bottom.
    const int border = BorderHeight();
    for (const Row& row : rows) {
        const int top = y + gap;
        const int width = std::min<int>(buttonWidth, Width(area));
        const int height = std::min<int>(buttonHeight, Height(area));
        const RECT buttonRect{area.left, top, area.left + width, top + height};
        Place(row.button, buttonRect);
        const int labelHeight = limitLabels ? std::min(row.labelHeight, rowHeight) : row.labelHeight;
        // A label shorter than the button is centred on it: a button 23 high and a label 13 high
        // give top + (11 - 6) = top + 5. A taller label starts one border below the button's top.
        const int labelTop = labelHeight < height ? top + (height / 2 - labelHeight / 2) : top + border;
        const int labelBottom = std::min<int>(labelTop + rowHeight, area.bottom);
        Place(row.label, RECT{buttonRect.right + gap, labelTop, area.right, labelBottom});
        y = std::max<int>(buttonRect.bottom, labelBottom);
    }
    return y;
}

}  // namespace

void LayoutButtons(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenButtons&>(screen.Record());
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int gap = scale(5);
    constexpr std::int32_t kButton = CWIZScreenButtons::kFirstButtonId;
    constexpr std::int32_t kLabel = CWIZScreenButtons::kFirstLabelId;
    const std::vector<std::int32_t> listed =
        ApplySlotList(screen, record.shownSlots, CWIZScreenButtons::kSlotCount, {kButton, kLabel});
    TurnOffPrefix(screen, kTopInstructionsId);
    TurnOffPrefix(screen, kBottomInstructionsId);
    ControlView* top = screen.FindView(kTopInstructionsId);
    ControlView* bottom = screen.FindView(kBottomInstructionsId);
    const int buttonWidth = scale(record.buttonWidth);
    const int buttonHeight = scale(record.buttonHeight);
    const int count = static_cast<int>(listed.size());

    int topBottom = area.top + (Shown(top) ? std::min(MeasuredHeight(screen, *top, Width(area)), Height(area)) : 0);
    const int bottomHeight = Shown(bottom) ? MeasuredHeight(screen, *bottom, Width(area)) : 0;
    const int rowsNeed = (buttonHeight + gap) * count;
    // When the rows cannot fit under the top instructions, those are cut so the rows and 10 more
    // scaled pixels end at the area's bottom. At scale 1, an area of 0..300 and six rows of 23
    // with gap 5 need 168, so topBottom goes to 300 - 168 - 10 = 122.
    if (area.bottom - rowsNeed < topBottom) topBottom = std::max<int>(area.top, area.bottom - rowsNeed - scale(10));

    std::vector<Row> rows;
    const int labelWidth = Width(area) - buttonWidth - gap;
    int rowHeight = buttonHeight;
    for (std::int32_t slot : listed) {
        Row row{screen.FindView(kButton + slot), screen.FindView(kLabel + slot), 0};
        if (row.label) row.labelHeight = MeasuredHeight(screen, *row.label, labelWidth);
        // The row height is the tallest of the button and every label, and all rows share it.
        rowHeight = std::max(rowHeight, row.labelHeight);
        rows.push_back(row);
    }
    const int firstTop = topBottom + scale(10) + gap;
    // First pass: the labels keep their full measured height.
    int end = PlaceRows(rows, area, topBottom + scale(10), buttonWidth, buttonHeight, rowHeight, gap, false);

    // Only one to five rows get the fitting pass; the hiding below deals with any rows still past
    // the area.
    if (end > area.bottom && count >= 1 && count <= 5) {
        // Fitting: the top instructions shorten first, then the rows, never
        // below the buttons' height.
        const int rowsSpan = end - firstTop;
        while (topBottom > area.top && (topBottom - area.top) + rowsSpan + scale(10) > Height(area)) --topBottom;
        while (rowHeight > buttonHeight && (rowHeight + BorderHeight() + 4) * count >= Height(area)) --rowHeight;
        // With the top instructions squeezed out, the rows start at the area's top, and PlaceRows
        // still adds one gap.
        const int start = topBottom > area.top ? topBottom + gap : area.top;
        end = PlaceRows(rows, area, start, buttonWidth, buttonHeight, rowHeight, gap, true);
    }
    Place(top, RECT{area.left, area.top, area.right, topBottom});

    bool anyHidden = false;
    int lastBottom = topBottom;
    for (const Row& row : rows) {
        const int rowBottom = std::max(row.button ? row.button->Rect().bottom : 0, row.label ? row.label->Rect().bottom : 0);
        const bool fits = (!row.button || row.button->Rect().bottom <= area.bottom) &&
                          (!row.label || row.label->Rect().bottom <= area.bottom) && rowBottom <= area.bottom;
        if (!fits) {
            // A row reaching below the area is hidden whole, button and label together.
            if (row.button) row.button->Record().visible = 0;
            if (row.label) row.label->Record().visible = 0;
            anyHidden = true;
        } else {
            lastBottom = std::max(lastBottom, rowBottom);
        }
    }
    if (!bottom) return;
    // The bottom instructions show only when every row fits.
    if (anyHidden) {
        bottom->Record().visible = 0;
        return;
    }
    int bottomTop = area.bottom - bottomHeight;
    // Bottom instructions that would overlap the last shown row start a gap below it; the max then
    // makes their rectangle empty when that start is past the area's bottom.
    if (bottomTop < lastBottom) bottomTop = lastBottom + gap;
    bottom->SetRect(RECT{area.left, bottomTop, area.right, std::max<int>(bottomTop, area.bottom)});
}

}  // namespace nb

/*
 * Holds the layout functions of the screen types and the table mapping each type code to its
 * layout and, for some types, a control-message handler. LayoutScreenType and
 * ScreenTypeControlMessage look a screen's type up in a table they are given and call the row's
 * function; a type without a row gets no layout and no handler. The progress-bar layout stacks
 * fixed control ids with shrinking gaps, and the choice layout places check boxes or radio buttons
 * in columns, writing visibility, enabled state, tab order and checks back into the control
 * records before the rectangles are set.
 */
#include "ui/screens/screen_layouts.h"

#include <algorithm>
#include <array>

#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "ui/screens/choice_button_view.h"
#include "ui/screens/layout_support.h"
#include "ui/screens/screen_type_layouts.h"
#include "ui/screens/screen_host.h"
#include "ui/screens/screen_view.h"
#include "ui/screens/static_text_view.h"

namespace nb {

namespace {

// The top instructions, two labels and a bar, two labels and a bar, stacked
// down from the top. Gaps shrink to fit; if even that fails the stack is
// built up from the bottom and what falls above the top gets no height.
void LayoutProgressBars(ScreenView& screen) {
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int width = area.right - area.left;
    TurnOffPrefix(screen, kTopInstructionsId);

    // Fixed order: instructions, two labels, first bar, two labels, second bar.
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
        // A missing or hidden control keeps height 0.
        shown[i] = view && view->Record().visible;
        if (!shown[i]) continue;
        const bool bar = ids[i] == CWIZScreenProgressBars::kFirstBarId || ids[i] == CWIZScreenProgressBars::kSecondBarId;
        // A bar is one line of the control font plus 4 scaled pixels; text is measured at the full
        // area width.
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
    // Each pass takes one pixel from every gap after the first that is still above 5: at 100% with
    // gaps 30,5,5,10,5,5, an overflow of 8 pixels is gone after 4 passes of 2 pixels, and at most
    // 30 pixels can be won.
    while (total() > Height(area)) {
        bool shrunk = false;
        for (std::size_t i = 1; i < gaps.size(); ++i) {
            if (gaps[i] > minimumGap) {
                --gaps[i];
                shrunk = true;
            }
        }
        // No gap can shrink any more; the bottom-up placement below handles what still overflows.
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
        // Built upward from the area bottom: an element whose top would fall above the area gets a
        // zero-height rectangle at the area top.
        int bottom = area.bottom;
        for (std::size_t i = ids.size(); i-- > 0;) {
            int top = bottom - heights[i];
            if (top < area.top) rects[i] = RECT{area.left, area.top, area.right, area.top};
            else rects[i] = RECT{area.left, top, area.right, bottom};
            bottom = top - (gapCounts(i) ? gaps[i] : 0);
        }
    }
    // Every view found gets a rectangle, hidden ones a zero-height one.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ControlView* view = screen.FindView(ids[i])) view->SetRect(rects[i]);
}

// Check boxes and radio buttons in up to four columns between the top
// instructions and the bottom ones: the listed slots in list order, filled row
// by row or column by column. A button that does not fit is hidden.
struct ChoiceSlots {
    // firstId is slot 0's control id; shownSlots gives slot numbers in display order and is
    // borrowed from the screen record; a distribute of 1 fills row by row, any other value column
    // by column.
    std::int32_t firstId;
    const std::vector<std::int32_t>& shownSlots;
    std::int32_t slotCount;
    std::int32_t columns;
    std::int32_t distribute;
};

void LayoutChoices(ScreenView& screen, const ChoiceSlots& slots, CWIZScreenRadioButtons* radioScreen) {
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int width = area.right - area.left;
    TurnOffPrefix(screen, kTopInstructionsId);
    TurnOffPrefix(screen, kBottomInstructionsId);

    // Listed slots are shown in list order and take the tab orders from 1;
    // the others stay hidden and disabled.
    std::vector<ControlView*> listed;
    std::int32_t tabOrder = 1;
    for (std::int32_t slot : slots.shownSlots) {
        // Slots out of range or without a view are skipped, and a slot listed twice keeps its
        // first place.
        ControlView* view = slot >= 0 && slot < slots.slotCount ? screen.FindView(slots.firstId + slot) : nullptr;
        if (!view || std::find(listed.begin(), listed.end(), view) != listed.end()) continue;
        listed.push_back(view);
        CWIZCtrlBase& record = view->Record();
        record.tabOrder = tabOrder++;
        record.visible = 1;
        record.enabled = 1;
        if (radioScreen) {
            // A radio button is checked exactly when its id equals the screen's defaultSelection,
            // and that id is written to the screen's session variable.
            const bool selected = record.id == radioScreen->defaultSelection;
            if (auto* radio = dynamic_cast<CWIZCtrlRadioButton*>(&record)) radio->checked = selected ? 1 : 0;
            if (selected && !radioScreen->variable.empty())
                screen.Host().SetSessionVariable(radioScreen->variable, std::to_string(record.id));
        }
    }
    // Every slot not listed is hidden, disabled and, for radio buttons, unchecked.
    for (std::int32_t slot = 0; slot < slots.slotCount; ++slot) {
        ControlView* view = screen.FindView(slots.firstId + slot);
        if (!view || std::find(listed.begin(), listed.end(), view) != listed.end()) continue;
        view->Record().visible = 0;
        view->Record().enabled = 0;
        if (auto* radio = dynamic_cast<CWIZCtrlRadioButton*>(&view->Record())) radio->checked = 0;
    }

    ControlView* top = screen.FindView(kTopInstructionsId);
    ControlView* bottom = screen.FindView(kBottomInstructionsId);
    // The top text is measured at full width but never taller than the area.
    const int topHeight = top && top->Record().visible ? std::min(MeasuredHeight(screen, *top, width), Height(area)) : 0;
    const int topBottom = area.top + topHeight;
    if (top) top->SetRect(RECT{area.left, area.top, area.right, topBottom});
    const int bottomHeight = bottom && bottom->Record().visible ? MeasuredHeight(screen, *bottom, width) : 0;
    // The bottom text sits at the area bottom but never starts above the top text's end.
    const int bottomTop = std::max<int>(topBottom, area.bottom - bottomHeight);
    if (bottom) bottom->SetRect(RECT{area.left, bottomTop, area.right, area.bottom});
    // The buttons end 10 pixels above the bottom text, never above the top text.
    const int regionBottom = bottomHeight > 0 ? std::max(topBottom, bottomTop - scale(10)) : area.bottom;

    // With no columns only the instructions are placed; the buttons keep their records' new state
    // but get no rectangle.
    if (slots.columns < 1) return;
    const int columns = std::min(slots.columns, 4);
    const int gap = scale(5);
    // Up to four columns with 5-pixel gaps between: 400 pixels in 3 columns gives (400 - 15 + 5) /
    // 3 = 130, columns starting at 0, 135 and 270.
    const int columnWidth = (width - gap * columns + gap) / columns;
    auto columnLeft = [&](int c) { return area.left + c * (columnWidth + gap); };
    // The last column takes whatever is left up to the right edge.
    auto columnRight = [&](int c) { return c == columns - 1 ? area.right : columnLeft(c + 1) - gap; };
    // The text is measured beside the glyph, where it is drawn.
    const int glyphSpace = scale(13 + 4);
    auto buttonHeight = [&](ControlView& view, int c) {
        const int textWidth = columnRight(c) - columnLeft(c) - glyphSpace;
        const int measured = screen.MeasureTextHeight(screen.ControlFont(), view.Text(), textWidth);
        // At least 10 pixels of text, plus 7.
        return std::max(measured, scale(10)) + scale(7);
    };

    const int firstRow = topBottom + scale(10);
    int y = firstRow;
    int column = 0;
    for (ControlView* view : listed) {
        int height = buttonHeight(*view, column);
        // Column by column: a button moves to the next column when its bottom plus 7 would pass
        // regionBottom, unless it is already first in its column or no column is left.
        if (slots.distribute != 1 && y != firstRow && y + height + scale(7) > regionBottom && column + 1 < columns) {
            ++column;
            y = firstRow;
            height = buttonHeight(*view, column);
        }
        // The top starts one gap below y and the bottom adds 7 to a height that already holds 7:
        // at 100%, 13 pixels of text give a rectangle from y+5 to y+27.
        const RECT rect{columnLeft(column), y + gap, columnRight(column), y + height + scale(7)};
        view->SetRect(rect);
        // Hidden rather than over the bottom text or out of the area.
        if (rect.bottom > regionBottom) view->Record().visible = 0;
        // Row by row: the next button goes to the next column at the same y, and after the last
        // column a new row starts below the row's last button.
        if (slots.distribute == 1) {
            if (++column == columns) {
                column = 0;
                y = rect.bottom;
            }
        } else {
            y = rect.bottom;
        }
    }
}

// The radio screen's own record is passed so checks follow defaultSelection and the session
// variable is set.
void LayoutRadioButtons(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenRadioButtons&>(screen.Record());
    LayoutChoices(screen,
                  ChoiceSlots{CWIZScreenRadioButtons::kFirstRadioId, record.shownSlots,
                              CWIZScreenRadioButtons::kSlotCount, record.columns, record.distribute},
                  &record);
}

// No radio screen is passed, so check states are left as the records hold them.
void LayoutCheckBoxes(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenCheckBoxes&>(screen.Record());
    LayoutChoices(screen,
                  ChoiceSlots{CWIZScreenCheckBoxes::kFirstCheckBoxId, record.shownSlots,
                              CWIZScreenCheckBoxes::kSlotCount, record.columns, record.distribute},
                  nullptr);
}

// A radio button the user checks becomes the screen's selection: its id goes
// to the screen's session variable and comes back checked next time.
void RadioButtonsMessage(ScreenView& screen, ControlMessage& message) {
    // Only clicks on the radio slot ids count, and only from a button that is enabled and now
    // checked.
    constexpr std::int32_t first = CWIZScreenRadioButtons::kFirstRadioId;
    if (message.messageId != kCtrlMsgClick || message.controlId < first ||
        message.controlId >= first + CWIZScreenRadioButtons::kSlotCount)
        return;
    auto* radio = dynamic_cast<RadioButtonView*>(screen.FindView(message.controlId));
    if (!radio || !radio->Record().enabled || !radio->Checked()) return;
    auto& record = static_cast<CWIZScreenRadioButtons&>(screen.Record());
    record.defaultSelection = message.controlId;
    if (!record.variable.empty()) screen.Host().SetSessionVariable(record.variable, std::to_string(message.controlId));
}

// The layout of each screen type (core/screens/screen_factory.cpp lists the types).
constexpr ScreenLayoutRow kScreenLayouts[] = {
    {CWIZScreenStaticText::kTypeCode, LayoutStaticText, nullptr},
    {CWIZScreenScrollingText::kTypeCode, LayoutScrollingText, nullptr},
    {CWIZScreenInstallFolder::kTypeCode, LayoutInstallFolder, nullptr},
    {CWIZScreenSelectShortcutFolder::kTypeCode, LayoutShortcutFolder, nullptr},
    {CWIZScreenEditFields::kTypeCode, LayoutEditFields, nullptr},
    {CWIZScreenLicenseAgreement::kTypeCode, LayoutLicenseAgreement, LicenseAgreementMessage},
    {CWIZScreenProgressBars::kTypeCode, LayoutProgressBars, nullptr},
    {CWIZScreenRadioButtons::kTypeCode, LayoutRadioButtons, RadioButtonsMessage},
    {CWIZScreenComboBoxes::kTypeCode, LayoutComboBoxes, nullptr},
    {CWIZScreenCheckBoxes::kTypeCode, LayoutCheckBoxes, nullptr},
    {CWIZScreenScrollingTextProgress::kTypeCode, LayoutBetweenInstructions, nullptr},
    {CWIZScreenListBox::kTypeCode, LayoutBetweenInstructions, nullptr},
    {CWIZScreenButtons::kTypeCode, LayoutButtons, nullptr},
    {CWIZScreenCustom::kTypeCode, LayoutCustom, nullptr},
};
// Checked at compile time: each screen type has at most one row.
static_assert(RowsAreDistinct(kScreenLayouts), "two layouts for one screen type");

}  // namespace

ScreenLayoutTable ScreenLayouts() { return kScreenLayouts; }

// A type with no row in the table is not laid out here.
void LayoutScreenType(ScreenView& screen, ScreenLayoutTable layouts) {
    if (const ScreenLayoutRow* row = FindTypeRow(layouts, screen.Record().type)) row->layout(screen);
}

// Only rows with a handler see control messages; the others ignore them.
void ScreenTypeControlMessage(ScreenView& screen, ControlMessage& message, ScreenLayoutTable layouts) {
    const ScreenLayoutRow* row = FindTypeRow(layouts, screen.Record().type);
    if (row && row->onMessage) row->onMessage(screen, message);
}

}  // namespace nb

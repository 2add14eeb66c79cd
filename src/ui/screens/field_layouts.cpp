// The screens that ask for a folder or for values in fields: the install
// folder, the shortcut folder, combo boxes and edit fields.
#include <algorithm>

#include "core/screens/control_types.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "ui/screens/layout_support.h"
#include "ui/screens/screen_type_layouts.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

// The instructions above the slots and below them (measured across the area).
struct Instructions {
    // Null when the screen has no such text.
    ControlView* top;
    ControlView* bottom;
    // Measured across the area's width; 0 when the view is not shown.
    int topHeight;
    int bottomHeight;
};

Instructions MeasureInstructions(ScreenView& screen) {
    const RECT area = screen.controlArea;
    // TurnOffPrefix runs on both texts before they are measured.
    TurnOffPrefix(screen, kTopInstructionsId);
    TurnOffPrefix(screen, kBottomInstructionsId);
    Instructions result{screen.FindView(kTopInstructionsId), screen.FindView(kBottomInstructionsId), 0, 0};
    if (Shown(result.top)) result.topHeight = MeasuredHeight(screen, *result.top, Width(area));
    if (Shown(result.bottom)) result.bottomHeight = MeasuredHeight(screen, *result.bottom, Width(area));
    return result;
}

// The bottom instructions sit at the area's bottom, but start 5 pixels below
// what is above them when they would overlap it; hidden when a slot was.
void PlaceBottomInstructions(ScreenView& screen, const Instructions& texts, int contentBottom, bool slotHidden) {
    // Nothing to place without a bottom text.
    if (!texts.bottom) return;
    const RECT area = screen.controlArea;
    if (slotHidden) {
        // Only the record is marked hidden; the text keeps its old rect.
        texts.bottom->Record().visible = 0;
        return;
    }
    int top = area.bottom - texts.bottomHeight;
    // Example at 96 DPI: area bottom 400 and height 60 give top 340; content ending at 350 moves
    // it to 355.
    if (top < contentBottom) top = contentBottom + screen.Scale()(5);
    // The bottom is never above the top, so a pushed-down text gets zero height rather than a
    // reversed rect.
    texts.bottom->SetRect(RECT{area.left, top, area.right, std::max<int>(top, area.bottom)});
}

// With no slot shown the top instructions take their measured height and the
// first listed slot's label shows across the area below them.
void NoSlotShown(ScreenView& screen, const Instructions& texts, ControlView* firstLabel) {
    const RECT area = screen.controlArea;
    // The top text is cut to the area's height.
    const int bottom = area.top + std::min(texts.topHeight, Height(area));
    Place(texts.top, RECT{area.left, area.top, area.right, bottom});
    if (firstLabel) {
        // The label is shown again even though the slot layout hid it; its height stops at the
        // area's bottom.
        firstLabel->Record().visible = 1;
        const int top = bottom + screen.Scale()(5);
        firstLabel->SetRect(RECT{area.left, top, area.right,
                                 std::min<int>(area.bottom, top + MeasuredHeight(screen, *firstLabel, Width(area)))});
    }
}

}  // namespace

// Binds the folder field to the screen's variable, stacks the top instructions, label, field and
// the two space texts down the area through FitStack, then splits the field's row with the browse
// button.
void LayoutInstallFolder(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenInstallFolder&>(screen.Record());
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    TurnOffPrefix(screen, kTopInstructionsId);
    ControlView* field = screen.FindView(CWIZScreenInstallFolder::kFolderEditId);
    ControlView* browse = screen.FindView(CWIZScreenInstallFolder::kBrowseButtonId);
    // The field takes the screen record's variable, so typing in it writes that variable.
    if (auto* edit = field ? dynamic_cast<CWIZCtrlEditField*>(&field->Record()) : nullptr) edit->variable = record.variable;

    const int width = Width(area);
    std::vector<StackEntry> stack;
    auto add = [&](std::int32_t id, int gap, int share, bool isField) {
        ControlView* view = screen.FindView(id);
        // The field enters the stack even when hidden; any other hidden view is left out.
        if (!Shown(view) && !isField) return;
        // The first entry gets no gap, whatever gap was asked for.
        stack.push_back(StackEntry{view, isField ? FieldHeight(screen) : MeasuredHeight(screen, *view, width),
                                   stack.empty() ? 0 : gap, share});
    };
    add(kTopInstructionsId, 0, 60, false);
    add(CWIZScreenInstallFolder::kLabelId, scale(30), 13, false);
    add(CWIZScreenInstallFolder::kFolderEditId, scale(5), 0, true);
    const bool spaceRequired = Shown(screen.FindView(CWIZScreenInstallFolder::kSpaceRequiredId));
    add(CWIZScreenInstallFolder::kSpaceRequiredId, scale(45), 13, false);
    // Space available sits 10 below space required when that shows, else takes the full 45 gap
    // itself.
    add(CWIZScreenInstallFolder::kSpaceAvailableId, spaceRequired ? scale(10) : scale(45), 13, false);

    // When FitStack fails, every stacked view and the browse button get a zero-height rect at the
    // area's top.
    if (!FitStack(stack, Height(area) - scale(5), scale(5))) {
        // Not even the field fits: everything goes to the top with no height.
        for (const StackEntry& entry : stack) Place(entry.view, RECT{area.left, area.top, area.right, area.top});
        Place(browse, RECT{area.left, area.top, area.right, area.top});
        return;
    }
    int y = area.top;
    for (const StackEntry& entry : stack) {
        y += entry.gap;
        Place(entry.view, RECT{area.left, y, area.right, y + entry.height});
        y += entry.height;
    }
    // Example at 96 DPI: area 0 to 400, button text 60 wide, border 2, field 20 high: width
    // max(84, 24) = 84, left max(316, 200) = 316, field ends at 311; the button reaches a border
    // beyond the field above and below.
    if (field && Shown(browse)) {
        // The browse button ends the field's row, never left of the middle.
        const RECT fieldRect = field->Rect();
        const int border = BorderHeight();
        int buttonWidth = std::max(ControlTextWidth(screen, *browse) + 2 * border + scale(20),
                                   Height(fieldRect) + 2 * border);
        const int left = std::max<int>(area.right - buttonWidth, area.left + width / 2);
        browse->SetRect(RECT{left, fieldRect.top - border, area.right, fieldRect.bottom + border});
        field->SetRect(RECT{fieldRect.left, fieldRect.top, left - scale(5), fieldRect.bottom});
    }
}

// Binds the folder combo box to the screen's name variable, makes it editable and groups the two
// radio buttons, then stacks the texts, combo box and radios down the area like the install folder
// screen, each entry with its own width.
void LayoutShortcutFolder(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenSelectShortcutFolder&>(screen.Record());
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int width = Width(area);
    TurnOffPrefix(screen, kTopInstructionsId);
    ControlView* combo = screen.FindView(CWIZScreenSelectShortcutFolder::kFolderComboId);
    if (auto* box = combo ? dynamic_cast<CWIZCtrlComboBox*>(&combo->Record()) : nullptr) {
        box->variable = record.nameVariable;
        // comboType 1 is what ComboBoxView counts as editable, so a new folder name can be typed.
        box->comboType = 1;
    }
    // The two radio buttons are one group.
    for (std::int32_t id : {CWIZScreenSelectShortcutFolder::kPerUserRadioId, CWIZScreenSelectShortcutFolder::kAllUsersRadioId})
        if (ControlView* view = screen.FindView(id))
            if (auto* radio = dynamic_cast<CWIZCtrlRadioButton*>(&view->Record())) {
                radio->groupFirstId = CWIZScreenSelectShortcutFolder::kPerUserRadioId;
                radio->groupLastId = CWIZScreenSelectShortcutFolder::kAllUsersRadioId;
            }

    std::vector<StackEntry> stack;
    std::vector<int> widths;
    auto add = [&](std::int32_t id, int gap, int share, int kind) {
        ControlView* view = screen.FindView(id);
        // Unlike the install folder screen, a hidden field is left out too.
        if (!Shown(view)) return;
        int height = 0;
        int entryWidth = width;
        if (kind == 0) height = MeasuredHeight(screen, *view, width);
        else if (kind == 1) height = FieldHeight(screen);
        else {
            // Radio buttons are as wide as their text beside the glyph.
            const int glyph = scale(13 + 4);
            // Example at 96 DPI: text 80 wide plus glyph 17 gives 97, kept between 10 and the
            // area's width.
            entryWidth = std::min(width, std::max(scale(10), ControlTextWidth(screen, *view) + glyph));
            height = std::max(scale(12), ControlTextHeight(screen, *view, entryWidth - glyph) + scale(2));
        }
        stack.push_back(StackEntry{view, height, stack.empty() ? 0 : gap, share});
        widths.push_back(entryWidth);
    };
    add(kTopInstructionsId, 0, 40, 0);
    add(CWIZScreenSelectShortcutFolder::kLabelId, scale(30), 15, 0);
    add(CWIZScreenSelectShortcutFolder::kFolderComboId, scale(5), 0, 1);
    add(CWIZScreenSelectShortcutFolder::kPerUserRadioId, scale(45), 10, 2);
    add(CWIZScreenSelectShortcutFolder::kAllUsersRadioId, scale(5), 10, 2);
    // Too tall even after FitStack: everything goes to the top with no height.
    if (!FitStack(stack, Height(area) - scale(5), scale(5))) {
        for (const StackEntry& entry : stack) Place(entry.view, RECT{area.left, area.top, area.right, area.top});
        return;
    }
    int y = area.top;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        y += stack[i].gap;
        // widths was filled in step with stack, so one index serves both.
        Place(stack[i].view, RECT{area.left, y, area.left + widths[i], y + stack[i].height});
        y += stack[i].height;
    }
}

// Shows the listed combo box slots as rows of label over box under the top instructions. Boxes are
// filled from their session variables, the rows' height is totalled, the top instructions are cut
// when the rows would crowd them, rows that end below the area are hidden, and the bottom
// instructions go last.
void LayoutComboBoxes(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenComboBoxes&>(screen.Record());
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    const int width = Width(area);
    constexpr std::int32_t kLabel = CWIZScreenComboBoxes::kFirstLabelId;
    constexpr std::int32_t kCombo = CWIZScreenComboBoxes::kFirstComboBoxId;
    const std::vector<std::int32_t> listed =
        ApplySlotList(screen, record.shownSlots, CWIZScreenComboBoxes::kSlotCount, {kLabel, kCombo});
    const Instructions texts = MeasureInstructions(screen);

    // A combo box whose session variable holds a value shows that value.
    for (std::int32_t slot : listed) {
        ControlView* combo = screen.FindView(kCombo + slot);
        auto* box = combo ? dynamic_cast<CWIZCtrlComboBox*>(&combo->Record()) : nullptr;
        std::string value;
        // The box's text changes only when SessionVariableValue reports a value.
        if (box && SessionVariableValue(screen, box->variable, &value)) combo->SetText(value);
    }
    const int fieldHeight = FieldHeight(screen);
    int rowsHeight = 0;
    for (std::int32_t slot : listed) {
        ControlView* label = screen.FindView(kLabel + slot);
        // Each row is gap, label, gap, field, as placed below.
        rowsHeight += scale(5) + (label ? MeasuredHeight(screen, *label, width) : 0) + scale(5) + fieldHeight;
    }
    // Rows that would come closer than 10 pixels to the top instructions cut
    // them to end 5 pixels above the rows; each row starts 5 pixels below y.
    int topBottom = area.top + std::min(texts.topHeight, Height(area));
    int y = topBottom + scale(5);
    // Example at 96 DPI: area 0 to 300, top text 100, rows 250: 50 < 110, so the top text ends at
    // 45 and the first label starts at 50; otherwise rows start at topBottom + 5 and labels 5
    // lower.
    if (area.bottom - rowsHeight < topBottom + scale(10)) {
        topBottom = std::max<int>(area.top, area.bottom - rowsHeight - scale(5));
        y = topBottom;
    }
    Place(texts.top, RECT{area.left, area.top, area.right, topBottom});
    bool anyShown = false, anyHidden = false;
    int contentBottom = topBottom;
    for (std::int32_t slot : listed) {
        ControlView* label = screen.FindView(kLabel + slot);
        ControlView* combo = screen.FindView(kCombo + slot);
        const int labelTop = y + scale(5);
        const int labelBottom = labelTop + (label ? MeasuredHeight(screen, *label, width) : 0);
        Place(label, RECT{area.left, labelTop, area.right, labelBottom});
        const int comboTop = labelBottom + scale(5);
        Place(combo, RECT{area.left, comboTop, area.right, comboTop + fieldHeight});
        y = comboTop + fieldHeight;
        // y only grows, so once one row ends below the area every later row is hidden too.
        if (y > area.bottom) {
            if (label) label->Record().visible = 0;
            if (combo) combo->Record().visible = 0;
            anyHidden = true;
        } else {
            anyShown = true;
            // The bottom of the last row that fits, where the bottom instructions may start.
            contentBottom = y;
        }
    }
    // With every row hidden the top instructions take their measured height again and the first
    // listed label shows below them.
    if (!anyShown) NoSlotShown(screen, texts, listed.empty() ? nullptr : screen.FindView(kLabel + listed.front()));
    PlaceBottomInstructions(screen, texts, contentBottom, anyHidden);
}

// Lays the listed edit field slots on a grid of four equal columns: a field spans its record's
// sizeColumns (4 without an edit record, at least 1), and a row ends when four columns are used or
// the next field asks for a new row. The row's first label sets where the row's fields start; a
// button takes the right of its cell. Fields are filled from their session variables, rows ending
// below the area are hidden, and the bottom instructions go last.
void LayoutEditFields(ScreenView& screen) {
    auto& record = static_cast<CWIZScreenEditFields&>(screen.Record());
    const RECT area = screen.controlArea;
    const DpiScale scale = screen.Scale();
    constexpr std::int32_t kLabel = CWIZScreenEditFields::kFirstLabelId;
    constexpr std::int32_t kEdit = CWIZScreenEditFields::kFirstEditFieldId;
    constexpr std::int32_t kButton = CWIZScreenEditFields::kFirstButtonId;
    const std::vector<std::int32_t> listed =
        ApplySlotList(screen, record.shownSlots, CWIZScreenEditFields::kSlotCount, {kLabel, kEdit, kButton}, kButton);
    const Instructions texts = MeasureInstructions(screen);
    const int fieldHeight = FieldHeight(screen);
    const int gap = scale(5);
    // Example at 96 DPI: width 400 and gap 5 give (400 - 15) / 4 = 96, so columns start at 0, 101,
    // 202 and 303.
    const int columnWidth = (Width(area) - 3 * gap) / 4;
    auto columnLeft = [&](int c) { return area.left + c * (columnWidth + gap); };
    // A cell reaching the last column ends at the area's right, taking the division's remainder;
    // from column 0 a span of 2 ends at 197.
    auto cellRight = [&](int c, int span) { return c + span >= 4 ? area.right : columnLeft(c + span) - gap; };
    auto editRecord = [&](std::int32_t slot) {
        ControlView* view = screen.FindView(kEdit + slot);
        return view ? dynamic_cast<CWIZCtrlEditField*>(&view->Record()) : nullptr;
    };
    // An edit field shows its session variable's value when it has one.
    for (std::int32_t slot : listed) {
        CWIZCtrlEditField* edit = editRecord(slot);
        std::string value;
        if (edit && SessionVariableValue(screen, edit->variable, &value)) screen.FindView(kEdit + slot)->SetText(value);
    }

    // The rows' height, estimated as if each field had a row of its own.
    int estimate = 0;
    for (std::int32_t slot : listed) {
        ControlView* label = screen.FindView(kLabel + slot);
        // Each field counted as its own row of label, field and 10 pixels, so fields sharing rows
        // make the estimate larger than the grid.
        estimate += (label ? MeasuredHeight(screen, *label, columnWidth) : 0) + fieldHeight + scale(10);
    }
    int topBottom = area.top + std::min(texts.topHeight, Height(area));
    // Unlike the combo box screen, the top text is cut flush with the estimate, with no gap.
    if (area.bottom - estimate < topBottom) topBottom = std::max<int>(area.top, area.bottom - estimate);
    Place(texts.top, RECT{area.left, area.top, area.right, topBottom});

    int column = 0;
    int rowTop = topBottom;
    int fieldTop = 0, fieldBottom = 0;
    bool anyShown = false, anyHidden = false;
    int contentBottom = topBottom;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::int32_t slot = listed[i];
        ControlView* label = screen.FindView(kLabel + slot);
        ControlView* edit = screen.FindView(kEdit + slot);
        ControlView* button = screen.FindView(kButton + slot);
        CWIZCtrlEditField* editFields = editRecord(slot);
        // A sizeColumns of 0 or less spans one column.
        const int span = std::max(1, editFields ? editFields->sizeColumns : 4);
        const int left = columnLeft(column);
        const int right = cellRight(column, span);
        const int labelTop = rowTop + gap;
        int labelBottom = labelTop + (label ? MeasuredHeight(screen, *label, right - left) : 0);
        // Later fields of a row line up with the first one's field, and their labels end a gap
        // above it whatever their own height.
        if (column == 0) {
            fieldTop = labelBottom + gap;
            fieldBottom = fieldTop + fieldHeight;
        } else {
            labelBottom = fieldTop - gap;
        }
        Place(label, RECT{left, labelTop, right, std::max(labelTop, labelBottom)});
        int editRight = right;
        if (Shown(button)) {
            const int border = BorderHeight();
            const int textWidth = ControlTextWidth(screen, *button);
            int buttonWidth = std::max(textWidth + 2 * border + scale(20), screen.LineHeight(screen.ControlFont()) + 2 * border);
            // The button never takes more than half the cell less a gap.
            buttonWidth = std::min(buttonWidth, (right - left) / 2 - gap);
            button->SetRect(RECT{right - buttonWidth, fieldTop - 1, right, fieldBottom + 1});
            editRight = right - buttonWidth - gap;
        }
        Place(edit, RECT{left, fieldTop, editRight, fieldBottom});
        // A field ending below the area hides its label, field and button together.
        if (fieldBottom > area.bottom) {
            for (ControlView* view : {label, edit, button})
                if (view) view->Record().visible = 0;
            anyHidden = true;
        } else {
            anyShown = true;
            contentBottom = std::max(contentBottom, fieldBottom);
        }
        column += span;
        CWIZCtrlEditField* next = i + 1 < listed.size() ? editRecord(listed[i + 1]) : nullptr;
        // A span that runs past column 4 also ends the row, as its cell was cut at the area's
        // right.
        if (column >= 4 || (next && next->startNewRow == 1)) {
            column = 0;
            // The next row's labels start a gap below this row's fields.
            rowTop = fieldBottom;
        }
    }
    // With every slot hidden the top instructions take their measured height again and the first
    // listed label shows below them.
    if (!anyShown) NoSlotShown(screen, texts, listed.empty() ? nullptr : screen.FindView(kLabel + listed.front()));
    PlaceBottomInstructions(screen, texts, contentBottom, anyHidden);
}

}  // namespace nb

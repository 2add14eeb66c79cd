#pragma once
// Navigation screen types with a fixed number of control slots, of which the
// project lists the ones to show, in display order (slot k is the slot of
// number k + 1). Slots that are not listed stay hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/with_own_fields.h"
#include "core/screens/screen_families.h"

namespace nb {

// 135: top instructions, radio buttons 604 to 635, bottom instructions.
class CWIZScreenRadioButtons : public WithOwnFields<CWIZScreenRadioButtons, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenRadioButtons";
    static constexpr std::int32_t kTypeCode = kScreenRadioButtons;
    static constexpr std::int32_t kSlotCount = 32;
    static constexpr std::int32_t kFirstRadioId = 604;
    static constexpr std::int32_t kNoDefaultSelection = -99;

    CWIZScreenRadioButtons() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Slots(SlotListKeys{"NumRadioButtons", "Radio", kSlotCount}, record.shownSlots);
        visitor.Int("Cols", record.columns);
        visitor.Int("Distribute", record.distribute);
        visitor.Int("DefaultSelection", record.defaultSelection);
        visitor.Text("Variable", record.variable);
    }

    std::vector<std::int32_t> shownSlots;
    std::int32_t columns = 4;
    std::int32_t distribute = 1;  // 1 row by row, 0 column by column
    std::int32_t defaultSelection = kNoDefaultSelection;  // a radio button id
    std::string variable = "%RadioSelection%";            // receives the chosen id
};

// 150: top instructions, check boxes 1300 to 1331, bottom instructions.
class CWIZScreenCheckBoxes : public WithOwnFields<CWIZScreenCheckBoxes, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenCheckBoxes";
    static constexpr std::int32_t kTypeCode = kScreenCheckBoxes;
    static constexpr std::int32_t kSlotCount = 32;
    static constexpr std::int32_t kFirstCheckBoxId = 1300;

    CWIZScreenCheckBoxes() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Slots(SlotListKeys{"NumCheckBoxes", "Check", kSlotCount}, record.shownSlots);
        visitor.Int("Cols", record.columns);
        visitor.Int("Distribute", record.distribute);
    }

    std::vector<std::int32_t> shownSlots;
    std::int32_t columns = 4;
    std::int32_t distribute = 1;  // 1 row by row, 0 column by column
};

// 140: top instructions, four slots of label 211 to 214 and combo box 502 to
// 505, bottom instructions.
class CWIZScreenComboBoxes : public WithOwnFields<CWIZScreenComboBoxes, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenComboBoxes";
    static constexpr std::int32_t kTypeCode = kScreenComboBoxes;
    static constexpr std::int32_t kSlotCount = 4;
    static constexpr std::int32_t kFirstLabelId = 211;
    static constexpr std::int32_t kFirstComboBoxId = 502;

    CWIZScreenComboBoxes() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Slots(SlotListKeys{"NumComboBoxes", "ComboBox", kSlotCount}, record.shownSlots);
    }

    std::vector<std::int32_t> shownSlots;
};

// 120: top instructions, 32 slots of label 211 to 242, edit field 821 to 852
// and button 121 to 152, bottom instructions. Edit field n mirrors the
// session variable %EditVarNN%.
class CWIZScreenEditFields : public WithOwnFields<CWIZScreenEditFields, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenEditFields";
    static constexpr std::int32_t kTypeCode = kScreenEditFields;
    static constexpr std::int32_t kSlotCount = 32;
    static constexpr std::int32_t kFirstLabelId = 211;
    static constexpr std::int32_t kFirstEditFieldId = 821;
    static constexpr std::int32_t kFirstButtonId = 121;

    CWIZScreenEditFields() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Slots(SlotListKeys{"NumEditFields", "Edit", kSlotCount}, record.shownSlots);
    }

    std::vector<std::int32_t> shownSlots;
};

// 165: top instructions, six slots of button 121 to 126 and label 211 to 216,
// bottom instructions.
class CWIZScreenButtons : public WithOwnFields<CWIZScreenButtons, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenButtons";
    static constexpr std::int32_t kTypeCode = kScreenButtons;
    static constexpr std::int32_t kSlotCount = 6;
    static constexpr std::int32_t kFirstButtonId = 121;
    static constexpr std::int32_t kFirstLabelId = 211;

    CWIZScreenButtons() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Slots(SlotListKeys{"NumButtons", "Button", kSlotCount}, record.shownSlots);
        visitor.Int("Height", record.buttonHeight);
        visitor.Int("Width", record.buttonWidth);
    }

    std::vector<std::int32_t> shownSlots;
    std::int32_t buttonHeight = 30;
    std::int32_t buttonWidth = 60;
};

}  // namespace nb

/*
 * Restores each slot screen type to its defaults. The base navigation screen is reset first. Then
 * the type code and own fields are set, and shownSlots is emptied so no slot shows until the
 * project lists it. Controls are then created for every slot, shown or not, between the top and
 * bottom instructions.
 */
#include "core/screens/slot_screen_types.h"

#include "core/screens/control_types.h"
#include "core/text/strings.h"

namespace nb {

// Each Reset numbers the tab orders from 0 in creation order.

void CWIZScreenRadioButtons::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    shownSlots.clear();
    // These are the same values as the field initialisers, so a reset record matches a newly built
    // one.
    columns = 4;
    distribute = 1;
    defaultSelection = kNoDefaultSelection;
    variable = "%RadioSelection%";
    std::int32_t tabOrder = 0;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, tabOrder++);
    // Slot k gets radio id 604 + k, so 32 slots end at 635 and the bottom instructions take tab
    // order 33.
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        AddControl<CWIZCtrlRadioButton>(kFirstRadioId + slot, tabOrder++);
    }
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, tabOrder++);
}

void CWIZScreenCheckBoxes::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    shownSlots.clear();
    columns = 4;
    distribute = 1;
    std::int32_t tabOrder = 0;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, tabOrder++);
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        AddControl<CWIZCtrlCheckBox>(kFirstCheckBoxId + slot, tabOrder++);
    }
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, tabOrder++);
}

void CWIZScreenComboBoxes::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    shownSlots.clear();
    std::int32_t tabOrder = 0;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, tabOrder++);
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        // Each slot's label comes before its combo box in tab order, so slot 0 takes 1 and 2.
        AddControl<CWIZCtrlStaticText>(kFirstLabelId + slot, tabOrder++);
        AddControl<CWIZCtrlComboBox>(kFirstComboBoxId + slot, tabOrder++);
    }
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, tabOrder++);
}

void CWIZScreenEditFields::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    shownSlots.clear();
    std::int32_t tabOrder = 0;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, tabOrder++);
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        AddControl<CWIZCtrlStaticText>(kFirstLabelId + slot, tabOrder++);
        CWIZCtrlEditField& field = AddControl<CWIZCtrlEditField>(kFirstEditFieldId + slot, tabOrder++);
        // The doubled %% give literal percent signs, so slot 0 yields %EditVar01%.
        field.variable = Format("%%EditVar%.2d%%", static_cast<int>(slot + 1));
        field.maskReturnMode = 1;
        // Each slot adds three controls, so the 32 slots use tab orders 1 to 96 and the bottom
        // instructions take 97.
        AddControl<CWIZCtrlButton>(kFirstButtonId + slot, tabOrder++);
    }
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, tabOrder++);
}

void CWIZScreenButtons::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    shownSlots.clear();
    buttonHeight = 30;
    buttonWidth = 60;
    std::int32_t tabOrder = 0;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, tabOrder++);
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        // Here the button comes before its label in tab order, the reverse of the combo box and
        // edit field screens.
        AddControl<CWIZCtrlButton>(kFirstButtonId + slot, tabOrder++);
        AddControl<CWIZCtrlStaticText>(kFirstLabelId + slot, tabOrder++);
    }
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, tabOrder++);
}

}  // namespace nb

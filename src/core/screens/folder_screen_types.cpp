/*
 * Reset for the two folder screens: each restores the navigation base, sets its type code and
 * variable default, then adds its fixed controls with their tab orders.
 */
#include "core/screens/folder_screen_types.h"

#include "core/screens/control_types.h"

namespace nb {

void CWIZScreenInstallFolder::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    // Reset sets the default again because the member initializer applies only at construction,
    // and Reset must also undo a loaded value.
    variable = "%AppFolder%";
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, 0);
    AddControl<CWIZCtrlStaticText>(kLabelId, 1);
    AddControl<CWIZCtrlEditField>(kFolderEditId, 2);
    AddControl<CWIZCtrlButton>(kBrowseButtonId, 3);
    AddControl<CWIZCtrlStaticText>(kSpaceRequiredId, 4);
    AddControl<CWIZCtrlStaticText>(kSpaceAvailableId, 5);
}

void CWIZScreenSelectShortcutFolder::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    nameVariable = "%AppShortcutFolderName%";
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, 0);
    AddControl<CWIZCtrlStaticText>(kLabelId, 1);
    AddControl<CWIZCtrlComboBox>(kFolderComboId, 2);
    // Fixed tab orders keep the two radio buttons behind the other controls.
    AddControl<CWIZCtrlRadioButton>(kPerUserRadioId, 35);
    AddControl<CWIZCtrlRadioButton>(kAllUsersRadioId, 40);
}

}  // namespace nb

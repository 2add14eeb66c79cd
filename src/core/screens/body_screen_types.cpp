/*
 * Gives each body screen type its default controls. Each Reset first restores the navigation base
 * and sets the screen's type code. It then adds the type's controls, each with an id and a number.
 */
#include "core/screens/body_screen_types.h"

#include "core/screens/control_types.h"

namespace nb {

void CWIZScreenStaticText::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    AddControl<CWIZCtrlStaticText>(kBodyTextId, 0);
    // The second static text is the heading; its isHeading flag is set on the control that
    // AddControl returns.
    AddControl<CWIZCtrlStaticText>(kHeadingId, 1).isHeading = 1;
}

void CWIZScreenScrollingText::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    AddControl<CWIZCtrlScrollingText>(kScrollingTextId, 0);
}

void CWIZScreenLicenseAgreement::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    checked = 0;
    // This type numbers its controls from 1.
    AddControl<CWIZCtrlScrollingText>(kScrollingTextId, 1);
    AddControl<CWIZCtrlRadioButton>(kAgreeRadioId, 2);
    AddControl<CWIZCtrlRadioButton>(kDisagreeRadioId, 3);
}

void CWIZScreenListBox::Reset() {
    CWIZScreenNavigateBtnsBase::Reset();
    type = kTypeCode;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, 0);
    AddControl<CWIZCtrlListBox>(kListBoxId, 1);
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, 2);
}

}  // namespace nb

/*
 * Reset for the two progress screens: each restores the progress base, sets its type code, then
 * adds its fixed controls with tab orders counting up from 0.
 */
#include "core/screens/progress_screen_types.h"

#include "core/screens/control_types.h"

namespace nb {

void CWIZScreenProgressBars::Reset() {
    CWIZProgressScreenBase::Reset();
    type = kTypeCode;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, 0);
    AddControl<CWIZCtrlStaticText>(kFirstLabelId, 1);
    // Label ids count up from kFirstLabelId, and the tab orders put each pair of labels just
    // before its bar.
    AddControl<CWIZCtrlStaticText>(kFirstLabelId + 1, 2);
    AddControl<CWIZCtrlProgressBar>(kFirstBarId, 3);
    AddControl<CWIZCtrlStaticText>(kFirstLabelId + 2, 4);
    AddControl<CWIZCtrlStaticText>(kFirstLabelId + 3, 5);
    AddControl<CWIZCtrlProgressBar>(kSecondBarId, 6);
}

void CWIZScreenScrollingTextProgress::Reset() {
    CWIZProgressScreenBase::Reset();
    type = kTypeCode;
    AddControl<CWIZCtrlStaticText>(kTopInstructionsId, 0);
    AddControl<CWIZCtrlScrollingText>(kScrollingTextId, 1);
    AddControl<CWIZCtrlStaticText>(kBottomInstructionsId, 2);
}

}  // namespace nb

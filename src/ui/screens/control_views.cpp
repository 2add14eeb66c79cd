#include "ui/screens/button_view.h"
#include "ui/screens/choice_button_view.h"
#include "ui/screens/combo_box_view.h"
#include "ui/screens/edit_field_view.h"
#include "ui/screens/list_box_view.h"
#include "ui/screens/progress_bar_view.h"
#include "ui/screens/scrolling_text_view.h"
#include "ui/screens/static_text_view.h"

namespace nb {

namespace {

template <class View>
std::unique_ptr<ControlView> Make(ScreenView& screen, CWIZCtrlBase& record) {
    return std::make_unique<View>(screen, record);
}

// The control kinds the screens can show, by stored type code.
struct ControlKind {
    std::int32_t typeCode;
    std::unique_ptr<ControlView> (*make)(ScreenView&, CWIZCtrlBase&);
};

const ControlKind kControlKinds[] = {
    {kControlButton, Make<ButtonView>},
    {kControlStaticText, Make<StaticTextView>},
    {kControlScrollingText, Make<ScrollingTextView>},
    {kControlComboBox, Make<ComboBoxView>},
    {kControlRadioButton, Make<RadioButtonView>},
    {kControlEditField, Make<EditFieldView>},
    {kControlProgressBar, Make<ProgressBarView>},
    {kControlCheckBox, Make<CheckBoxView>},
    {kControlListBox, Make<ListBoxView>},
    {kControlGroupBox, Make<GroupBoxView>},
};

}  // namespace

std::unique_ptr<ControlView> MakeControlView(ScreenView& screen, CWIZCtrlBase& record) {
    for (const ControlKind& kind : kControlKinds)
        if (kind.typeCode == record.type) return kind.make(screen, record);
    return nullptr;
}

}  // namespace nb

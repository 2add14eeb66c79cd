/*
 * Maps each control kind's type code to the function that makes its view, and makes a record's
 * view by looking up the record's type in that table. Each row comes from ControlViewRowOf, so a
 * kind's code and view class are named together.
 */
#include "core/screens/control_types.h"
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

// The view of each control kind (core/screens/control_factory.cpp lists the kinds).
constexpr ControlViewRow kControlViews[] = {
    ControlViewRowOf<CWIZCtrlButton, ButtonView>(),
    ControlViewRowOf<CWIZCtrlStaticText, StaticTextView>(),
    ControlViewRowOf<CWIZCtrlScrollingText, ScrollingTextView>(),
    ControlViewRowOf<CWIZCtrlComboBox, ComboBoxView>(),
    ControlViewRowOf<CWIZCtrlRadioButton, RadioButtonView>(),
    ControlViewRowOf<CWIZCtrlEditField, EditFieldView>(),
    ControlViewRowOf<CWIZCtrlProgressBar, ProgressBarView>(),
    ControlViewRowOf<CWIZCtrlCheckBox, CheckBoxView>(),
    ControlViewRowOf<CWIZCtrlListBox, ListBoxView>(),
    ControlViewRowOf<CWIZCtrlGroupBox, GroupBoxView>(),
};
// Checked at compile time, so a table that gives one type code two rows does not build.
static_assert(RowsAreDistinct(kControlViews), "two views for one control kind");

}  // namespace

ControlViewTable ControlViews() { return kControlViews; }

// A record whose type has no row gets null. The table is a parameter with ControlViews() as
// default, so another table can be passed in.
std::unique_ptr<ControlView> MakeControlView(ScreenView& screen, CWIZCtrlBase& record, ControlViewTable views) {
    const ControlViewRow* row = FindTypeRow(views, record.type);
    return row ? row->make(screen, record) : nullptr;
}

}  // namespace nb

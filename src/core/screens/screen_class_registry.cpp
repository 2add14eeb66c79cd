#include "core/screens/screen_class_registry.h"

#include <memory>

#include "core/project/project_classes.h"
#include "core/screens/body_screen_types.h"
#include "core/screens/control_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "core/screens/style_data.h"

namespace nb {

namespace {

template <class Record>
void RegisterRecord(CClassRegistry& registry) {
    registry.Register(Record::kClassName, [] { return std::make_unique<Record>(); });
}

}  // namespace

void RegisterScreenClasses(CClassRegistry& registry) {
    RegisterRecord<CWIZScreenBase>(registry);
    RegisterRecord<CWIZScreenNavigateBtnsBase>(registry);
    RegisterRecord<CWIZProgressScreenBase>(registry);
    RegisterRecord<CWIZScreenStaticText>(registry);
    RegisterRecord<CWIZScreenScrollingText>(registry);
    RegisterRecord<CWIZScreenInstallFolder>(registry);
    RegisterRecord<CWIZScreenSelectShortcutFolder>(registry);
    RegisterRecord<CWIZScreenEditFields>(registry);
    RegisterRecord<CWIZScreenLicenseAgreement>(registry);
    RegisterRecord<CWIZScreenProgressBars>(registry);
    RegisterRecord<CWIZScreenRadioButtons>(registry);
    RegisterRecord<CWIZScreenComboBoxes>(registry);
    RegisterRecord<CWIZScreenCheckBoxes>(registry);
    RegisterRecord<CWIZScreenScrollingTextProgress>(registry);
    RegisterRecord<CWIZScreenListBox>(registry);
    RegisterRecord<CWIZScreenButtons>(registry);
    RegisterRecord<CWIZScreenCustom>(registry);
    RegisterRecord<CCustomCtrlInfo>(registry);

    RegisterRecord<CWIZCtrlBase>(registry);
    RegisterRecord<CWIZCtrlButton>(registry);
    RegisterRecord<CWIZCtrlStaticText>(registry);
    RegisterRecord<CWIZCtrlScrollingText>(registry);
    RegisterRecord<CWIZCtrlComboBox>(registry);
    RegisterRecord<CWIZCtrlRadioButton>(registry);
    RegisterRecord<CWIZCtrlEditField>(registry);
    RegisterRecord<CWIZCtrlProgressBar>(registry);
    RegisterRecord<CWIZCtrlCheckBox>(registry);
    RegisterRecord<CWIZCtrlListBox>(registry);
    RegisterRecord<CWIZCtrlGroupBox>(registry);

    RegisterRecord<CStyleData>(registry);
    RegisterRecord<CStyleControlAreaOffsets>(registry);
    RegisterRecord<CQBFont>(registry);
}

const CClassRegistry& ProjectFileClassRegistry() {
    static CClassRegistry registry;
    static const bool registered = (RegisterProjectClasses(registry), RegisterScreenClasses(registry), true);
    (void)registered;
    return registry;
}

}  // namespace nb

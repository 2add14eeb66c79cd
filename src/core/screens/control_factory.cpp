#include "core/screens/control_factory.h"

#include "core/screens/control_types.h"
#include "core/project/xml_text.h"

namespace nb {

std::shared_ptr<CWIZCtrlBase> CreateControlOfType(std::int32_t typeCode) {
    switch (typeCode) {
        case kControlButton: return std::make_shared<CWIZCtrlButton>();
        case kControlStaticText: return std::make_shared<CWIZCtrlStaticText>();
        case kControlScrollingText: return std::make_shared<CWIZCtrlScrollingText>();
        case kControlComboBox: return std::make_shared<CWIZCtrlComboBox>();
        case kControlRadioButton: return std::make_shared<CWIZCtrlRadioButton>();
        case kControlEditField: return std::make_shared<CWIZCtrlEditField>();
        case kControlProgressBar: return std::make_shared<CWIZCtrlProgressBar>();
        case kControlCheckBox: return std::make_shared<CWIZCtrlCheckBox>();
        case kControlListBox: return std::make_shared<CWIZCtrlListBox>();
        case kControlGroupBox: return std::make_shared<CWIZCtrlGroupBox>();
        default: return nullptr;
    }
}

std::shared_ptr<CWIZCtrlBase> ReadControlXml(const pugi::xml_node& controlElement) {
    std::int32_t typeCode = 0;
    if (!ReadChildInteger(controlElement, "Type", typeCode)) return nullptr;
    std::shared_ptr<CWIZCtrlBase> control = CreateControlOfType(typeCode);
    if (control) control->ReadXml(controlElement);
    return control;
}

}  // namespace nb

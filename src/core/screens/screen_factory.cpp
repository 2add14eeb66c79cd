#include "core/screens/screen_factory.h"

#include "core/screens/body_screen_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "core/project/xml_text.h"

namespace nb {

std::shared_ptr<CWIZScreenBase> CreateScreenOfType(std::int32_t typeCode) {
    switch (typeCode) {
        case kScreenStaticText: return std::make_shared<CWIZScreenStaticText>();
        case kScreenScrollingText: return std::make_shared<CWIZScreenScrollingText>();
        case kScreenInstallFolder: return std::make_shared<CWIZScreenInstallFolder>();
        case kScreenSelectShortcutFolder: return std::make_shared<CWIZScreenSelectShortcutFolder>();
        case kScreenEditFields: return std::make_shared<CWIZScreenEditFields>();
        case kScreenLicenseAgreement: return std::make_shared<CWIZScreenLicenseAgreement>();
        case kScreenProgressBars: return std::make_shared<CWIZScreenProgressBars>();
        case kScreenRadioButtons: return std::make_shared<CWIZScreenRadioButtons>();
        case kScreenComboBoxes: return std::make_shared<CWIZScreenComboBoxes>();
        case kScreenCheckBoxes: return std::make_shared<CWIZScreenCheckBoxes>();
        case kScreenScrollingTextProgress: return std::make_shared<CWIZScreenScrollingTextProgress>();
        case kScreenListBox: return std::make_shared<CWIZScreenListBox>();
        case kScreenButtons: return std::make_shared<CWIZScreenButtons>();
        case kScreenCustom: return std::make_shared<CWIZScreenCustom>();
        default: return nullptr;
    }
}

std::shared_ptr<CWIZScreenBase> ReadScreenXml(const pugi::xml_node& screenElement, bool withLanguages) {
    std::int32_t typeCode = 0;
    if (!ReadChildInteger(screenElement, "Type", typeCode)) return nullptr;
    std::shared_ptr<CWIZScreenBase> screen = CreateScreenOfType(typeCode);
    if (!screen || !screen->ReadXml(screenElement, withLanguages)) return nullptr;
    return screen;
}

}  // namespace nb

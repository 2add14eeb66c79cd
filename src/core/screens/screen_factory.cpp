/*
 * Holds the compile-time table of screen types and uses it to create screens by type code,
 * directly or from a `Screen` XML element. ReadScreenXml reads `Type` only to choose the class and
 * then lets that screen's ReadXml read the whole element.
 */
#include "core/screens/screen_factory.h"

#include "core/screens/body_screen_types.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/folder_screen_types.h"
#include "core/screens/progress_screen_types.h"
#include "core/screens/slot_screen_types.h"
#include "core/project/xml_text.h"

namespace nb {

namespace {

// One row per screen type, in type-code order.
constexpr TypeRow<CWIZScreenBase> kScreenTypes[] = {
    TypeRowOf<CWIZScreenStaticText>(),
    TypeRowOf<CWIZScreenScrollingText>(),
    TypeRowOf<CWIZScreenInstallFolder>(),
    TypeRowOf<CWIZScreenSelectShortcutFolder>(),
    TypeRowOf<CWIZScreenEditFields>(),
    TypeRowOf<CWIZScreenLicenseAgreement>(),
    TypeRowOf<CWIZScreenProgressBars>(),
    TypeRowOf<CWIZScreenRadioButtons>(),
    TypeRowOf<CWIZScreenComboBoxes>(),
    TypeRowOf<CWIZScreenCheckBoxes>(),
    TypeRowOf<CWIZScreenScrollingTextProgress>(),
    TypeRowOf<CWIZScreenListBox>(),
    TypeRowOf<CWIZScreenButtons>(),
    TypeRowOf<CWIZScreenCustom>(),
};
// Checked at compile time, so a lookup by type code or by class name can never match two rows.
static_assert(RowsAreDistinct(kScreenTypes), "two screen types share a type code or a class name");

}  // namespace

ScreenTypeTable ScreenTypes() { return kScreenTypes; }

std::shared_ptr<CWIZScreenBase> CreateScreenOfType(std::int32_t typeCode, ScreenTypeTable types) {
    const TypeRow<CWIZScreenBase>* type = FindTypeRow(types, typeCode);
    // A code with no row gives null instead of a screen of some other type.
    return type ? std::shared_ptr<CWIZScreenBase>(type->create()) : nullptr;
}

std::shared_ptr<CWIZScreenBase> ReadScreenXml(const pugi::xml_node& screenElement, bool withLanguages,
                                              ScreenTypeTable types) {
    std::int32_t typeCode = 0;
    if (!ReadChildInteger(screenElement, "Type", typeCode)) return nullptr;
    std::shared_ptr<CWIZScreenBase> screen = CreateScreenOfType(typeCode, types);
    // A screen whose ReadXml fails (no `Name`) is dropped here, so callers never receive a partly
    // read screen.
    if (!screen || !screen->ReadXml(screenElement, withLanguages)) return nullptr;
    return screen;
}

}  // namespace nb

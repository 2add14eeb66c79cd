/*
 * Builds the table of control kinds from each control class's own type code and class name. It
 * checks at compile time that no two rows collide. It then creates control records by type code,
 * either directly or from a Control element.
 */
#include "core/screens/control_factory.h"

#include "core/screens/control_types.h"
#include "core/project/xml_text.h"

namespace nb {

namespace {

// One row per control kind, in type-code order.
constexpr TypeRow<CWIZCtrlBase> kControlKinds[] = {
    TypeRowOf<CWIZCtrlButton>(),
    TypeRowOf<CWIZCtrlStaticText>(),
    TypeRowOf<CWIZCtrlScrollingText>(),
    TypeRowOf<CWIZCtrlComboBox>(),
    TypeRowOf<CWIZCtrlRadioButton>(),
    TypeRowOf<CWIZCtrlEditField>(),
    TypeRowOf<CWIZCtrlProgressBar>(),
    TypeRowOf<CWIZCtrlCheckBox>(),
    TypeRowOf<CWIZCtrlListBox>(),
    TypeRowOf<CWIZCtrlGroupBox>(),
};
// A duplicate code or name fails the build, instead of leaving a row that FindTypeRow, which
// returns the first match, could never reach.
static_assert(RowsAreDistinct(kControlKinds), "two control kinds share a type code or a class name");

}  // namespace

ControlKindTable ControlKinds() { return kControlKinds; }

std::shared_ptr<CWIZCtrlBase> CreateControlOfType(std::int32_t typeCode, ControlKindTable kinds) {
    const TypeRow<CWIZCtrlBase>* kind = FindTypeRow(kinds, typeCode);
    return kind ? std::shared_ptr<CWIZCtrlBase>(kind->create()) : nullptr;
}

std::shared_ptr<CWIZCtrlBase> ReadControlXml(const pugi::xml_node& controlElement, ControlKindTable kinds) {
    std::int32_t typeCode = 0;
    if (!ReadChildInteger(controlElement, "Type", typeCode)) return nullptr;
    std::shared_ptr<CWIZCtrlBase> control = CreateControlOfType(typeCode, kinds);
    if (control) control->ReadXml(controlElement);
    return control;
}

}  // namespace nb

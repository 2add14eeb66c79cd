// DlgRadioButton and DlgCheckBox: the choices of the screen on display.
#include "core/screens/control_base.h"
#include "script/action_frame.h"
#include "script/actions/dlg_control_lookup.h"
#include "script/actions/namespaces.h"
#include "script/actions/table_fields.h"
#include "ui/screens/choice_button_view.h"

namespace nb {

namespace {

template <std::int32_t TypeCode>
int GetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 1);
    auto* view = static_cast<ChoiceButtonView*>(FindDlgControl(L, id, TypeCode));
    if (!view) {
        lua_pushnil(L);
        return 1;
    }
    PushCommonProperties(L, *view, true);
    SetBooleanField(L, "Checked", view->Checked());
    return 1;
}

// Checking a radio button here unchecks the rest of its group, as a click
// would, but sends no control message.
template <std::int32_t TypeCode>
int SetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 2);
    auto* view = static_cast<ChoiceButtonView*>(FindDlgControl(L, id, TypeCode));
    if (!view) return 0;
    ApplyCommonProperties(L, *view, true);
    lua_getfield(L, 2, "Checked");
    if (lua_isboolean(L, -1)) view->SetChecked(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
    return 0;
}

const luaL_Reg kRadioButtonActions[] = {
    {"GetProperties", GetProperties<kControlRadioButton>},
    {"SetProperties", SetProperties<kControlRadioButton>},
    {nullptr, nullptr},
};

const luaL_Reg kCheckBoxActions[] = {
    {"GetProperties", GetProperties<kControlCheckBox>},
    {"SetProperties", SetProperties<kControlCheckBox>},
    {nullptr, nullptr},
};

}  // namespace

void RegisterDlgRadioButtonActions(lua_State* L) { RegisterNamespace(L, "DlgRadioButton", kRadioButtonActions); }
void RegisterDlgCheckBoxActions(lua_State* L) { RegisterNamespace(L, "DlgCheckBox", kCheckBoxActions); }

}  // namespace nb

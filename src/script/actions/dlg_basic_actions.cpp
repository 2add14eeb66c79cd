// DlgButton, DlgStaticText and DlgProgressBar: the controls of the screen on
// display that scripts read and change by id.
#include "core/screens/control_base.h"
#include "script/action_frame.h"
#include "script/actions/dlg_control_lookup.h"
#include "script/actions/namespaces.h"
#include "script/actions/table_fields.h"
#include "ui/screens/progress_bar_view.h"

namespace nb {

namespace {

// Shared by the button and static text namespaces. WithEnabled decides whether the table carries
// Enabled. A missing control gives nil, after FindDlgControl has set the error.
template <std::int32_t TypeCode, bool WithEnabled>
int GetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 1);
    if (ControlView* view = FindDlgControl(L, id, TypeCode)) {
        PushCommonProperties(L, *view, WithEnabled);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

template <std::int32_t TypeCode, bool WithEnabled>
int SetProperties(lua_State* L) {
    // The id is argument 1 and the property table argument 2, so two arguments are required.
    const std::int32_t id = DlgControlId(L, 2);
    if (ControlView* view = FindDlgControl(L, id, TypeCode)) ApplyCommonProperties(L, *view, WithEnabled);
    return 0;
}

const luaL_Reg kButtonActions[] = {
    {"GetProperties", GetProperties<kControlButton, true>},
    {"SetProperties", SetProperties<kControlButton, true>},
    {nullptr, nullptr},
};

const luaL_Reg kStaticTextActions[] = {
    {"GetProperties", GetProperties<kControlStaticText, false>},
    {"SetProperties", SetProperties<kControlStaticText, false>},
    {nullptr, nullptr},
};

// The bar named by the first argument; null when it is not there or has no
// window (the bar actions then do nothing and report nothing more).
ProgressBarView* Bar(lua_State* L, int requiredArgs) {
    // The argument count is passed through. For example, SetRange needs 3: id, begin and end.
    const std::int32_t id = DlgControlId(L, requiredArgs);
    // The cast is sound only because FindDlgControl returns nothing unless the record's type is
    // kControlProgressBar.
    auto* bar = static_cast<ProgressBarView*>(FindDlgControl(L, id, kControlProgressBar));
    // A bar without a window returns null without setting any error, beyond what FindDlgControl
    // may have set.
    return bar && bar->Window() ? bar : nullptr;
}

int bar_GetPos(lua_State* L) {
    ProgressBarView* bar = Bar(L, 1);
    // Gives 0 when there is no bar, the same number as a real position of 0.
    lua_pushnumber(L, bar ? bar->Position() : 0);
    return 1;
}

int bar_GetRange(lua_State* L) {
    ProgressBarView* bar = Bar(L, 1);
    if (!bar) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetNumberField(L, "Begin", bar->RangeBegin());
    // The range comes back as a table {Begin, End}.
    SetNumberField(L, "End", bar->RangeEnd());
    return 1;
}

int bar_SetPos(lua_State* L) {
    if (ProgressBarView* bar = Bar(L, 2)) bar->SetPosition(GetInteger(L, 2));
    return 0;
}

int bar_SetStep(lua_State* L) {
    if (ProgressBarView* bar = Bar(L, 2)) bar->SetStep(GetInteger(L, 2));
    return 0;
}

int bar_SetRange(lua_State* L) {
    // Argument 2 is the beginning of the range and argument 3 the end. Both are read as integers.
    if (ProgressBarView* bar = Bar(L, 3)) bar->SetRange(GetInteger(L, 2), GetInteger(L, 3));
    return 0;
}

int bar_Step(lua_State* L) {
    // Step takes no value; it uses the step set through SetStep.
    if (ProgressBarView* bar = Bar(L, 1)) bar->Step();
    return 0;
}

const luaL_Reg kProgressBarActions[] = {
    {"GetProperties", GetProperties<kControlProgressBar, true>},
    {"SetProperties", SetProperties<kControlProgressBar, true>},
    {"GetPos", bar_GetPos},
    {"GetRange", bar_GetRange},
    {"SetPos", bar_SetPos},
    {"SetStep", bar_SetStep},
    {"SetRange", bar_SetRange},
    {"Step", bar_Step},
    {nullptr, nullptr},
};

}  // namespace

// Each namespace becomes a global table named by its string.
void RegisterDlgButtonActions(lua_State* L) { RegisterNamespace(L, "DlgButton", kButtonActions); }
void RegisterDlgStaticTextActions(lua_State* L) { RegisterNamespace(L, "DlgStaticText", kStaticTextActions); }
void RegisterDlgProgressBarActions(lua_State* L) { RegisterNamespace(L, "DlgProgressBar", kProgressBarActions); }

}  // namespace nb

/*
 * Finds the control a Dlg action names on the screen now showing, and moves the fields shared by
 * every SetProperties and GetProperties table. Each action calls DlgControlId first, which resets
 * the last error and checks the arguments. It then calls FindDlgControl, which sets the last error
 * when the lookup fails. When a control is found, the action passes it to ApplyCommonProperties or
 * PushCommonProperties, with the property table at argument 2.
 */
#include "script/actions/dlg_control_lookup.h"

#include "core/project/error_codes.h"
#include "script/action_frame.h"
#include "script/actions/table_fields.h"
#include "script/lua_engine.h"
#include "session/session.h"
#include "ui/screens/screen_controller.h"

namespace nb {

ControlView* FindDlgControl(lua_State* L, std::int32_t id, std::int32_t typeCode, bool listBoxCodes) {
    // SessionOf is used without a null check here.
    ScreenController* controller = SessionOf(L)->runningScreens;
    ScreenView* screen = controller ? controller->Current() : nullptr;
    int code = err::kErrGenNoCurrentScreen;
    ControlView* found = nullptr;
    if (screen) {
        ControlView* view = screen->FindView(id);
        // With no view, the record comes from the screen's own list. So a control the screen knows
        // but has no view for reports the wrong type (1153), not a missing id.
        const CWIZCtrlBase* record = view ? &view->Record() : screen->Record().FindControl(id);
        if (!record) code = err::kErrGenObjectIdNotFound;
        else if (record->type != typeCode || !view) code = err::kErrGenObjectWrongType;
        else found = view;
    }
    // The lookup returns null on every failure and always sets an error, whichever code applies.
    if (!found) SetLastErrorViaScript(L, listBoxCodes ? err::kErrGenObjectNotFound : code);
    return found;
}

std::int32_t DlgControlId(lua_State* L, int requiredArgs) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, requiredArgs);
    // The id comes from argument 1 whatever requiredArgs is.
    return GetInteger(L, 1);
}

void ApplyCommonProperties(lua_State* L, ControlView& view, bool withEnabled) {
    CheckTable(L, 2);
    lua_getfield(L, 2, "Text");
    // Only a real string changes the text; a number is ignored.
    if (lua_type(L, -1) == LUA_TSTRING) view.SetText(lua_tostring(L, -1));
    lua_pop(L, 1);
    lua_getfield(L, 2, "Visible");
    if (lua_isboolean(L, -1)) view.SetVisible(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
    // Controls without an Enabled property stop after Text and Visible.
    if (!withEnabled) return;
    lua_getfield(L, 2, "Enabled");
    if (lua_isboolean(L, -1)) view.SetEnabled(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
}

void PushCommonProperties(lua_State* L, const ControlView& view, bool withEnabled) {
    lua_newtable(L);
    SetStringField(L, "Text", view.Text());
    // Visible and Enabled come from the control's record, while Text comes from the view.
    SetBooleanField(L, "Visible", view.Record().visible != 0);
    if (withEnabled) SetBooleanField(L, "Enabled", view.Record().enabled != 0);
}

}  // namespace nb

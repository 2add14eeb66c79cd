// DlgEditField, DlgScrollingText and DlgGroupBox.
#include "core/screens/control_base.h"
#include "core/strings/numbers.h"
#include "script/action_frame.h"
#include "script/actions/dlg_control_lookup.h"
#include "script/actions/namespaces.h"
#include "script/actions/table_fields.h"
#include "ui/screens/edit_field_view.h"
#include "ui/screens/scrolling_text_view.h"

namespace nb {

namespace {

// The common table's Text is replaced below by the field's current text.
int edit_GetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 1);
    auto* field = static_cast<EditFieldView*>(FindDlgControl(L, id, kControlEditField));
    if (!field) {
        lua_pushnil(L);
        return 1;
    }
    PushCommonProperties(L, *field, true);
    SetStringField(L, "Text", field->CurrentText());
    SetBooleanField(L, "Multiline", field->Multiline());
    return 1;
}

int edit_SetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 2);
    auto* field = static_cast<EditFieldView*>(FindDlgControl(L, id, kControlEditField));
    // When the control is missing, the action returns before the table argument is checked.
    if (!field) return 0;
    CheckTable(L, 2);
    // The window is made anew for a change of lines: before the text goes in.
    lua_getfield(L, 2, "Multiline");
    if (lua_isboolean(L, -1)) field->SetMultiline(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
    // The common fields follow Multiline so that the text goes into the rebuilt window.
    ApplyCommonProperties(L, *field, true);
    return 0;
}

const luaL_Reg kEditFieldActions[] = {
    {"GetProperties", edit_GetProperties},
    {"SetProperties", edit_SetProperties},
    {nullptr, nullptr},
};

// Shared lookup for the scrolling text actions. It passes requiredArgs on to the argument count
// check.
ScrollingTextView* ScrollingText(lua_State* L, int requiredArgs) {
    const std::int32_t id = DlgControlId(L, requiredArgs);
    return static_cast<ScrollingTextView*>(FindDlgControl(L, id, kControlScrollingText));
}

int scroll_GetProperties(lua_State* L) {
    ScrollingTextView* text = ScrollingText(L, 1);
    if (!text) {
        lua_pushnil(L);
        return 1;
    }
    PushCommonProperties(L, *text, true);
    SetStringField(L, "Text", text->CurrentText());
    // Mode is 2 in HTML mode and 1 otherwise.
    SetNumberField(L, "Mode", text->HtmlMode() ? 2 : 1);
    return 1;
}

int scroll_SetProperties(lua_State* L) {
    ScrollingTextView* text = ScrollingText(L, 2);
    if (!text) return 0;
    CheckTable(L, 2);
    ApplyCommonProperties(L, *text, true);
    // A change of mode makes the window anew with the text it has: after the
    // new text, so that the old one is not laid out for nothing.
    lua_getfield(L, 2, "Mode");
    // Only a number is used, truncated toward zero: 2.7 gives mode 2.
    if (lua_type(L, -1) == LUA_TNUMBER) text->SetMode(TruncateToInt(lua_tonumber(L, -1)));
    lua_pop(L, 1);
    return 0;
}

int scroll_AppendLine(lua_State* L) {
    ScrollingTextView* text = ScrollingText(L, 2);
    // The line is checked even when the control is missing, so a bad second argument still raises
    // an error.
    const std::string line = CheckString(L, 2);
    const bool newLine = OptionalBoolean(L, 3, Nil::IsValue, true);
    const bool scrollToEnd = OptionalBoolean(L, 4, Nil::IsValue, true);
    // A missing control makes the append a no-op, with the error already set by the lookup.
    if (text) text->AppendLine(line, newLine, scrollToEnd);
    return 0;
}

const luaL_Reg kScrollingTextActions[] = {
    {"GetProperties", scroll_GetProperties},
    {"SetProperties", scroll_SetProperties},
    {"AppendLine", scroll_AppendLine},
    {nullptr, nullptr},
};

int group_GetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 1);
    // A group box needs no cast: the common properties are all it has.
    ControlView* view = FindDlgControl(L, id, kControlGroupBox);
    if (!view) {
        lua_pushnil(L);
        return 1;
    }
    PushCommonProperties(L, *view, true);
    return 1;
}

int group_SetProperties(lua_State* L) {
    const std::int32_t id = DlgControlId(L, 2);
    if (ControlView* view = FindDlgControl(L, id, kControlGroupBox)) ApplyCommonProperties(L, *view, true);
    return 0;
}

const luaL_Reg kGroupBoxActions[] = {
    {"GetProperties", group_GetProperties},
    {"SetProperties", group_SetProperties},
    {nullptr, nullptr},
};

}  // namespace

void RegisterDlgEditFieldActions(lua_State* L) { RegisterNamespace(L, "DlgEditField", kEditFieldActions); }
// The global table is named DlgScrollingText, like the other Dlg namespaces here.
void RegisterDlgScrollingTextActions(lua_State* L) {
    RegisterNamespace(L, "DlgScrollingText", kScrollingTextActions);
}
void RegisterDlgGroupBoxActions(lua_State* L) { RegisterNamespace(L, "DlgGroupBox", kGroupBoxActions); }

}  // namespace nb

// DlgComboBox and DlgListBox.
#include "core/project/error_codes.h"
#include "core/strings/numbers.h"
#include "script/action_frame.h"
#include "script/actions/dlg_control_lookup.h"
#include "script/actions/namespaces.h"
#include "script/actions/table_fields.h"
#include "ui/screens/combo_box_view.h"
#include "ui/screens/list_box_view.h"

namespace nb {

namespace {


// Reads the control id through DlgControlId, which is told how many arguments the action needs,
// and looks it up as a combo box. The static_cast is sound only because FindDlgControl is asked
// for kControlComboBox and is expected to return null for a control of any other kind; every
// caller checks for null before use.
ComboBoxView* Combo(lua_State* L, int requiredArgs) {
    const std::int32_t id = DlgControlId(L, requiredArgs);
    return static_cast<ComboBoxView*>(FindDlgControl(L, id, kControlComboBox));
}

// PushCommonProperties leaves a table on top of the stack, and the Set*Field calls below add to
// that same table, so nothing may be pushed between them. A missing control gives nil instead of a
// table.
int combo_GetProperties(lua_State* L) {
    ComboBoxView* combo = Combo(L, 1);
    if (!combo) {
        lua_pushnil(L);
        return 1;
    }
    PushCommonProperties(L, *combo, true);
    SetStringField(L, "Text", combo->CurrentText());
    SetBooleanField(L, "Sorted", combo->Sorted());
    SetNumberField(L, "Selected", combo->Selected());
    SetNumberField(L, "ItemCount", combo->Count());
    return 1;
}

// Sorted is applied before the common properties and Selected after them, so the selected index is
// set on the items in the order they have once sorting is settled. A key of the wrong type is
// skipped without any error.
int combo_SetProperties(lua_State* L) {
    ComboBoxView* combo = Combo(L, 2);
    if (!combo) return 0;
    CheckTable(L, 2);
    lua_getfield(L, 2, "Sorted");
    if (lua_isboolean(L, -1)) combo->SetSorted(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
    ApplyCommonProperties(L, *combo, true);
    lua_getfield(L, 2, "Selected");
    if (lua_type(L, -1) == LUA_TNUMBER) combo->SetSelected(TruncateToInt(lua_tonumber(L, -1)));
    lua_pop(L, 1);
    return 0;
}

// When the control is missing, -1 is pushed without setting an error here, and CheckString never
// runs, so argument 2 goes unchecked. kErrLbAddItem is set only when a control was found and Add
// reported a negative index.
int combo_AddItem(lua_State* L) {
    ComboBoxView* combo = Combo(L, 2);
    const int index = combo ? combo->Add(CheckString(L, 2)) : -1;
    if (combo && index < 0) SetLastErrorViaScript(L, err::kErrLbAddItem);
    lua_pushnumber(L, index);
    return 1;
}

// This follows the same pattern as AddItem. Argument 2 is the position and argument 3 is the text,
// and both are read only when the control exists.
int combo_InsertItem(lua_State* L) {
    ComboBoxView* combo = Combo(L, 3);
    const int index = combo ? combo->Insert(GetInteger(L, 2), CheckString(L, 3)) : -1;
    if (combo && index < 0) SetLastErrorViaScript(L, err::kErrLbInsertItem);
    lua_pushnumber(L, index);
    return 1;
}

// Remove's own return value is pushed as it is. Only a negative value from a control that exists
// is reported as an out-of-range index.
int combo_RemoveItem(lua_State* L) {
    ComboBoxView* combo = Combo(L, 2);
    const int left = combo ? combo->Remove(GetInteger(L, 2)) : -1;
    if (combo && left < 0) SetLastErrorViaScript(L, err::kErrLbIndexOutOfRange);
    lua_pushnumber(L, left);
    return 1;
}

// GetItemText and GetItemData: the item's field, or "" and 1702.
int PushComboItemField(lua_State* L, bool data) {
    // When the control exists but has no item at that index, the error is set. When the control is
    // missing, only an empty string is pushed.
    ComboBoxView* combo = Combo(L, 2);
    const ComboItem* item = combo ? combo->Item(GetInteger(L, 2)) : nullptr;
    if (combo && !item) SetLastErrorViaScript(L, err::kErrLbIndexOutOfRange);
    lua_pushstring(L, item ? (data ? item->data : item->text).c_str() : "");
    return 1;
}

int combo_GetItemText(lua_State* L) { return PushComboItemField(L, false); }
int combo_GetItemData(lua_State* L) { return PushComboItemField(L, true); }

// The new data string is checked even when the control is missing. On success, the same string is
// echoed back to the script. On a bad index, or when there is no control, an empty string is
// returned.
int combo_SetItemData(lua_State* L) {
    ComboBoxView* combo = Combo(L, 3);
    const std::string data = CheckString(L, 3);
    if (combo && !combo->SetItemData(GetInteger(L, 2), data)) {
        SetLastErrorViaScript(L, err::kErrLbIndexOutOfRange);
        lua_pushstring(L, "");
        return 1;
    }
    lua_pushstring(L, combo ? data.c_str() : "");
    return 1;
}

// A luaL_Reg array must end with the {nullptr, nullptr} entry, which marks where registration
// stops.
const luaL_Reg kComboBoxActions[] = {
    {"GetProperties", combo_GetProperties}, {"SetProperties", combo_SetProperties},
    {"AddItem", combo_AddItem},             {"InsertItem", combo_InsertItem},
    {"RemoveItem", combo_RemoveItem},       {"GetItemText", combo_GetItemText},
    {"GetItemData", combo_GetItemData},     {"SetItemData", combo_SetItemData},
    {nullptr, nullptr},
};

// The list box reports every failed lookup as 1100.
ListBoxView* List(lua_State* L, int requiredArgs) {
    const std::int32_t id = DlgControlId(L, requiredArgs);
    return static_cast<ListBoxView*>(FindDlgControl(L, id, kControlListBox, true));
}

// Unlike the combo box, a negative result from Add is pushed as it is and sets no error code.
int list_AddItem(lua_State* L) {
    ListBoxView* list = List(L, 2);
    lua_pushnumber(L, list ? list->Add(CheckString(L, 2)) : -1);
    return 1;
}

int list_InsertItem(lua_State* L) {
    ListBoxView* list = List(L, 3);
    lua_pushnumber(L, list ? list->Insert(GetInteger(L, 2), CheckString(L, 3)) : -1);
    return 1;
}

// Nothing is returned, so a script can see a failed delete only through the last error.
int list_DeleteItem(lua_State* L) {
    ListBoxView* list = List(L, 2);
    if (list && !list->Delete(GetInteger(L, 2))) SetLastErrorViaScript(L, err::kErrLbIndexOutOfRange);
    return 0;
}

// The integer in argument 2 and the text in argument 3 are passed straight to Find, and its result
// is pushed unchanged. A missing control gives -1.
int list_FindItem(lua_State* L) {
    ListBoxView* list = List(L, 3);
    lua_pushnumber(L, list ? list->Find(GetInteger(L, 2), CheckString(L, 3)) : -1);
    return 1;
}

int list_GetCount(lua_State* L) {
    ListBoxView* list = List(L, 1);
    lua_pushnumber(L, list ? list->Count() : -1);
    return 1;
}

// This counts the vector that SelectedIndexes returns. A missing control gives -1, so -1 is not
// the same as no selection, which gives 0.
int list_GetSelectedCount(lua_State* L) {
    ListBoxView* list = List(L, 1);
    lua_pushnumber(L, list ? static_cast<int>(list->SelectedIndexes().size()) : -1);
    return 1;
}

// A missing control and an empty selection both give nil. Otherwise the result is a Lua array with
// 1-based keys. For example, selected indexes {2, 5} become t[1] = 2 and t[2] = 5.
int list_GetSelected(lua_State* L) {
    ListBoxView* list = List(L, 1);
    const std::vector<int> selected = list ? list->SelectedIndexes() : std::vector<int>();
    if (selected.empty()) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        lua_pushnumber(L, selected[i]);
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    return 1;
}

// Only the Visible and Enabled flags of Record() are reported, and a nonzero field counts as true.
int list_GetProperties(lua_State* L) {
    ListBoxView* list = List(L, 1);
    if (!list) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetBooleanField(L, "Visible", list->Record().visible != 0);
    SetBooleanField(L, "Enabled", list->Record().enabled != 0);
    return 1;
}

// Each key is applied only when it holds a boolean, so leaving out a key or giving nil leaves that
// state unchanged.
int list_SetProperties(lua_State* L) {
    ListBoxView* list = List(L, 2);
    if (!list) return 0;
    CheckTable(L, 2);
    lua_getfield(L, 2, "Visible");
    if (lua_isboolean(L, -1)) list->SetVisible(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
    lua_getfield(L, 2, "Enabled");
    if (lua_isboolean(L, -1)) list->SetEnabled(lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
    return 0;
}

// The out-of-range error is set only when the list exists, but nil is returned in both cases.
int list_GetItemProperties(lua_State* L) {
    ListBoxView* list = List(L, 2);
    const ListBoxItem* item = list ? list->Item(GetInteger(L, 2)) : nullptr;
    if (!item) {
        if (list) SetLastErrorViaScript(L, err::kErrLbIndexOutOfRange);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetStringField(L, "Text", item->text);
    SetBooleanField(L, "Selected", item->selected);
    SetBooleanField(L, "Checked", item->checked);
    SetStringField(L, "ItemData", item->data);
    return 1;
}

// The index and the table type are checked before the item is looked up. The item is then copied,
// so any field the table leaves out or gives with the wrong type keeps its current value when the
// whole item is passed to ChangeItem.
int list_SetItemProperties(lua_State* L) {
    ListBoxView* list = List(L, 3);
    if (!list) return 0;
    const int index = GetInteger(L, 2);
    CheckTable(L, 3);
    const ListBoxItem* current = list->Item(index);
    if (!current) {
        SetLastErrorViaScript(L, err::kErrLbIndexOutOfRange);
        return 0;
    }
    ListBoxItem item = *current;
    lua_getfield(L, 3, "Text");
    if (lua_type(L, -1) == LUA_TSTRING) item.text = lua_tostring(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, 3, "Selected");
    if (lua_isboolean(L, -1)) item.selected = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    lua_getfield(L, 3, "Checked");
    if (lua_isboolean(L, -1)) item.checked = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    lua_getfield(L, 3, "ItemData");
    if (lua_type(L, -1) == LUA_TSTRING) item.data = lua_tostring(L, -1);
    lua_pop(L, 1);
    list->ChangeItem(index, item);
    return 0;
}

// The redraw flag defaults to true and is read even when the list is missing, so a bad second
// argument is still reported.
int list_SetUpdate(lua_State* L) {
    ListBoxView* list = List(L, 1);
    const bool redraw = OptionalBoolean(L, 2, Nil::IsValue, true);
    if (list) list->SetRedraw(redraw);
    return 0;
}

const luaL_Reg kListBoxActions[] = {
    {"AddItem", list_AddItem},
    {"InsertItem", list_InsertItem},
    {"DeleteItem", list_DeleteItem},
    {"FindItem", list_FindItem},
    {"GetCount", list_GetCount},
    {"GetSelectedCount", list_GetSelectedCount},
    {"GetSelected", list_GetSelected},
    {"GetProperties", list_GetProperties},
    {"SetProperties", list_SetProperties},
    {"GetItemProperties", list_GetItemProperties},
    {"SetItemProperties", list_SetItemProperties},
    {"SetUpdate", list_SetUpdate},
    {nullptr, nullptr},
};

}  // namespace

// Both registrations happen under fixed namespace names, and these are the names scripts use to
// call the actions.
void RegisterDlgComboBoxActions(lua_State* L) { RegisterNamespace(L, "DlgComboBox", kComboBoxActions); }
void RegisterDlgListBoxActions(lua_State* L) { RegisterNamespace(L, "DlgListBox", kListBoxActions); }

}  // namespace nb

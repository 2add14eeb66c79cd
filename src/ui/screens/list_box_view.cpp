/*
 * `ListBoxView` shows a Win32 LISTBOX whose rows mirror the record's item vector. Script-facing
 * methods take 1-based indexes, change the record first and then repeat the change in the window
 * when one exists. A subclass hook sends clicks and the space key to `OnWindowMessage`, which
 * reads selections back into the record, toggles checks and sends click messages. Check lists are
 * owner-drawn by `DrawItem`, with a box as wide as a row is high. `BeforeRelease` copies the last
 * selections into the record before the window goes.
 */
#include "ui/screens/list_box_view.h"

#include <commctrl.h>

#include "sys/handle.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

constexpr UINT_PTR kListSubclassId = 0x4C42;  // 'LB'

// The reference data is the `ListBoxView` pointer given at subclassing, so the hook must be
// removed before the view is destroyed; the destructor, `BeforeRelease` and `WM_NCDESTROY` each
// remove it.
LRESULT CALLBACK ListSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    return reinterpret_cast<ListBoxView*>(data)->OnWindowMessage(window, message, wParam, lParam);
}

// The width of the check box drawn before an item's text.
int CheckWidth(int itemHeight) { return itemHeight; }

}  // namespace

ListBoxView::~ListBoxView() {
    if (window_) ::RemoveWindowSubclass(window_.get(), ListSubclass, kListSubclassId);
}

bool ListBoxView::CheckList() const { return List().listType == 1; }

bool ListBoxView::CreateWindowFor(HWND canvas) {
    CWIZCtrlListBox& list = List();
    // `itemsKept` makes the merge happen once, so windows made again after navigation show the
    // record's items exactly as they were left.
    if (!list.itemsKept) {
        // The first showing takes the items from the screen's text under the
        // list's string id, keeping what scripts added or marked before.
        list.items = MergeListText(list.items, text_, list.sorted == 1);
        list.itemsKept = true;
    }
    DWORD style = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    // Check lists are owner-drawn so `DrawItem` can paint the box, and `LBS_HASSTRINGS` keeps row
    // text readable through `LB_GETTEXT`, which `ShowItem` relies on.
    if (CheckList()) style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    if (list.multiSelect == 1) style |= LBS_EXTENDEDSEL;
    const DWORD exStyle = screen_.RightToLeft() ? WS_EX_RTLREADING | WS_EX_RIGHT : 0;
    if (!MakeWindow(canvas, "LISTBOX", "", style, exStyle)) return false;
    ::SetWindowSubclass(window_.get(), ListSubclass, kListSubclassId, reinterpret_cast<DWORD_PTR>(this));
    Fill();
    return true;
}

void ListBoxView::Fill() {
    if (!window_) return;
    HWND window = window_.get();
    ::SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(window, LB_RESETCONTENT, 0, 0);
    const auto& items = List().items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ::SendMessageA(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].text.c_str()));
        if (items[i].selected) {
            // In a single-selection list, a later selected item takes the current selection from
            // an earlier one.
            if (List().multiSelect == 1) ::SendMessageA(window, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
            else ::SendMessageA(window, LB_SETCURSEL, i, 0);
        }
    }
    if (List().redraw) {
        ::SendMessageA(window, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(window, nullptr, TRUE);
    }
}

// Shows the record's item at that 0-based position in the window again.
void ListBoxView::ShowItem(int position) {
    if (!window_) return;
    HWND window = window_.get();
    const ListBoxItem& item = List().items[static_cast<std::size_t>(position)];
    char current[1024] = {};
    const LRESULT length = ::SendMessageA(window, LB_GETTEXTLEN, position, 0);
    // A text of 1024 characters or more is not read, so `current` stays empty and the row is
    // replaced.
    if (length >= 0 && length < static_cast<LRESULT>(sizeof current))
        ::SendMessageA(window, LB_GETTEXT, position, reinterpret_cast<LPARAM>(current));
    if (item.text != current) {
        ::SendMessageA(window, LB_DELETESTRING, position, 0);
        ::SendMessageA(window, LB_INSERTSTRING, position, reinterpret_cast<LPARAM>(item.text.c_str()));
    }
    // `LB_SETSEL` takes the flag in wParam and the index in lParam, the reverse of `LB_SETCURSEL`.
    // An unselected item in a single-selection list clears the selection only when it held it.
    if (List().multiSelect == 1) {
        ::SendMessageA(window, LB_SETSEL, item.selected, position);
    } else if (item.selected) {
        ::SendMessageA(window, LB_SETCURSEL, position, 0);
    } else if (::SendMessageA(window, LB_GETCURSEL, 0, 0) == position) {
        ::SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    RECT itemRect;
    // Only this row is repainted, so its box and text show the change.
    if (::SendMessageA(window, LB_GETITEMRECT, position, reinterpret_cast<LPARAM>(&itemRect)) != LB_ERR)
        ::InvalidateRect(window, &itemRect, TRUE);
}

void ListBoxView::OnFocusedByLabel() {
    auto& items = List().items;
    if (items.empty()) return;
    for (const ListBoxItem& item : items)
        if (item.selected) return;
    items.front().selected = true;
    ShowItem(0);
}

void ListBoxView::ReadSelections() {
    if (!window_) return;
    auto& items = List().items;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].selected = ::SendMessageA(window_.get(), LB_GETSEL, i, 0) > 0;
}

int ListBoxView::Add(const std::string& text) {
    const int index = AddListItem(List().items, text, List().sorted == 1);
    // The record decides the 1-based position (sorted or appended), and the window inserts at that
    // position minus 1 so both stay in the same order.
    if (window_) ::SendMessageA(window_.get(), LB_INSERTSTRING, index - 1, reinterpret_cast<LPARAM>(text.c_str()));
    return index;
}

int ListBoxView::Insert(int index, const std::string& text) {
    const int at = InsertListItem(List().items, index, text);
    // A result of 0 or less leaves the window unchanged.
    if (at > 0 && window_)
        ::SendMessageA(window_.get(), LB_INSERTSTRING, at - 1, reinterpret_cast<LPARAM>(text.c_str()));
    return at;
}

bool ListBoxView::Delete(int index) {
    if (!DeleteListItem(List().items, index)) return false;
    if (window_) {
        // An index of -1 clears the whole list.
        if (index == -1) ::SendMessageA(window_.get(), LB_RESETCONTENT, 0, 0);
        else ::SendMessageA(window_.get(), LB_DELETESTRING, index - 1, 0);
    }
    return true;
}

int ListBoxView::Find(int start, const std::string& text) const { return FindListItem(List().items, start, text); }

int ListBoxView::Count() const { return static_cast<int>(List().items.size()); }

std::vector<int> ListBoxView::SelectedIndexes() const {
    std::vector<int> selected;
    const auto& items = List().items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].selected) selected.push_back(static_cast<int>(i) + 1);
    return selected;
}

const ListBoxItem* ListBoxView::Item(int index) const {
    const auto& items = List().items;
    if (index < 1 || index > static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index - 1)];
}

bool ListBoxView::ChangeItem(int index, const ListBoxItem& item) {
    auto& items = List().items;
    if (index < 1 || index > static_cast<int>(items.size())) return false;
    // A list that takes one selection gives it up elsewhere.
    if (item.selected && List().multiSelect != 1)
        for (ListBoxItem& other : items) other.selected = false;
    // Clearing the others first keeps the new item as the only selected one. The window needs no
    // change for them, because `LB_SETCURSEL` in `ShowItem` moves the single selection.
    items[static_cast<std::size_t>(index - 1)] = item;
    ShowItem(index - 1);
    return true;
}

void ListBoxView::SetRedraw(bool redraw) {
    // The flag is kept even without a window so that `Fill` honours it later.
    List().redraw = redraw;
    if (!window_) return;
    ::SendMessageA(window_.get(), WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
    if (redraw) ::InvalidateRect(window_.get(), nullptr, TRUE);
}

void ListBoxView::OnCommand(int notification) {
    if (notification != LBN_SELCHANGE) return;
    // Selections are read back first so that message handlers see the record as the user left it.
    ReadSelections();
    ControlMessage message = NewMessage(kCtrlMsgSelectionChanged);
    SendControlMessage(message);
}

void ListBoxView::ToggleCheck(int position) {
    auto& items = List().items;
    if (position < 0 || position >= static_cast<int>(items.size())) return;
    items[static_cast<std::size_t>(position)].checked = !items[static_cast<std::size_t>(position)].checked;
    RECT itemRect;
    if (::SendMessageA(window_.get(), LB_GETITEMRECT, position, reinterpret_cast<LPARAM>(&itemRect)) != LB_ERR)
        ::InvalidateRect(window_.get(), &itemRect, TRUE);
}

void ListBoxView::ClickMessage(int position) {
    // `position` is 0-based and `Item` is 1-based, so `position` 0 is item 1.
    const ListBoxItem* item = Item(position + 1);
    if (!item) return;
    ControlMessage message = NewMessage(kCtrlMsgClick);
    message.AddNumber("Index", position + 1);
    message.AddString("Text", item->text);
    message.AddBoolean("Selected", item->selected);
    message.AddBoolean("Checked", CheckList() && item->checked);
    SendControlMessage(message);
}

LRESULT ListBoxView::OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONUP) {
        // Default handling runs first, so the click's selection change is done before it is read
        // back. The hit test's high word is nonzero when the point lies outside the client area,
        // and the count check drops clicks below the last row.
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        const LRESULT hit = ::SendMessageA(window, LB_ITEMFROMPOINT, 0, lParam);
        const int position = LOWORD(hit);
        if (HIWORD(hit) == 0 && position < Count()) {
            ReadSelections();
            const int itemHeight = static_cast<int>(::SendMessageA(window, LB_GETITEMHEIGHT, 0, 0));
            // A click on the box itself checks or unchecks the item.
            if (CheckList() && static_cast<short>(LOWORD(lParam)) < CheckWidth(itemHeight)) ToggleCheck(position);
            ClickMessage(position);
        }
        return result;
    }
    // Space toggles the check of the row with the caret, and returning 0 keeps default processing
    // from also acting on the key.
    if (message == WM_KEYDOWN && wParam == VK_SPACE && CheckList()) {
        const int position = static_cast<int>(::SendMessageA(window, LB_GETCARETINDEX, 0, 0));
        ToggleCheck(position);
        return 0;
    }
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(window, ListSubclass, kListSubclassId);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

void ListBoxView::BeforeRelease() {
    // The record keeps the user's last selections after the window is gone.
    ReadSelections();
    ::RemoveWindowSubclass(window_.get(), ListSubclass, kListSubclassId);
}

void ListBoxView::DrawItem(const DRAWITEMSTRUCT& item) {
    // An `itemID` of -1 comes with an empty list, and nothing is drawn for it.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const ListBoxItem* entry = Item(static_cast<int>(item.itemID) + 1);
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const StyleColours& colours = screen_.Colours();
    COLORREF background = colours.Get(kColourControlBackground);
    COLORREF text = colours.Get(kColourControlText);
    if (selected) {
        background = ::GetSysColor(COLOR_HIGHLIGHT);
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    // A disabled list shows grey text even on a selected row.
    if (!record_.enabled) text = ::GetSysColor(COLOR_GRAYTEXT);
    ::SetDCBrushColor(dc, background);
    ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    const int boxSize = rect.bottom - rect.top;
    // The box is a square as tall as the row, inset by one pixel on each side.
    RECT box{rect.left + 1, rect.top + 1, rect.left + boxSize - 1, rect.bottom - 1};
    ::DrawFrameControl(dc, &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | DFCS_FLAT | (entry && entry->checked ? DFCS_CHECKED : 0) |
                           (record_.enabled ? 0 : DFCS_INACTIVE));
    // The text starts two pixels after the box.
    RECT textRect{rect.left + CheckWidth(boxSize) + 2, rect.top, rect.right, rect.bottom};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text);
    if (entry) {
        SelectedObject font(dc, ControlFont());
        ::DrawTextA(dc, entry->text.c_str(), -1, &textRect,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (screen_.RightToLeft() ? DT_RTLREADING : 0));
    }
    // The focus rectangle frames the whole row, box included.
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}

}  // namespace nb

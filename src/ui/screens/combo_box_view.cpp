/*
 * Combo box whose items and selection live in the CWIZCtrlComboBox record, with the window as a
 * copy that Fill rebuilds. The first CreateWindowFor loads the items from the screen's language
 * text, one per line, and sets itemsKept so later creations reuse the record. The record holds a
 * 0-based selectedIndex, while Selected, SetSelected, Insert, Remove, Item and SetItemData take
 * 1-based indexes. Bind copies the current text to the session variable named by the record;
 * selection changes and typing keep that variable up to date.
 */
#include "ui/screens/combo_box_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "ui/dialogs/dialog_layout.h"
#include "ui/screens/screen_host.h"
#include "ui/screens/screen_view.h"

namespace nb {

namespace {

constexpr std::int32_t kFirstComboId = 502;

}  // namespace

// The screen's items text for the box: "IDS_CTRL_COMBOBOX_nn_ITEMS" with the
// number of its string id.
std::string ComboBoxView::ItemsText() const {
    char stringId[48];
    // The clamp keeps the number to two digits: id 502 gives 01 and 510 gives 09, ids from 600 up
    // give 99, and ids below 502 give 00.
    std::snprintf(stringId, sizeof stringId, "IDS_CTRL_COMBOBOX_%02d_ITEMS",
                  static_cast<int>(std::clamp<std::int64_t>(std::int64_t{record_.id} - kFirstComboId + 1, 0, 99)));
    std::string text;
    if (!screen_.Record().Language().TryGetText(stringId, &text)) return {};
    return screen_.Host().Expand(text);
}

bool ComboBoxView::CreateWindowFor(HWND canvas) {
    CWIZCtrlComboBox& combo = Combo();
    if (!combo.itemsKept) {
        combo.items.clear();
        for (const std::string& line : SplitItemLines(ItemsText())) combo.items.push_back(ParseComboItem(line));
        // A stable, byte-wise sort, so items with equal text keep their order from the text.
        if (Sorted())
            std::stable_sort(combo.items.begin(), combo.items.end(),
                             [](const ComboItem& a, const ComboItem& b) { return a.text < b.text; });
        combo.itemsKept = true;
    }
    // The default text picks its item, which is added when missing; without
    // one the stored selection (the first item at first) stays.
    if (!text_.empty()) {
        auto found = std::find_if(combo.items.begin(), combo.items.end(),
                                  [&](const ComboItem& item) { return item.text == text_; });
        if (found == combo.items.end()) {
            auto at = combo.items.end();
            if (Sorted())
                at = std::find_if(combo.items.begin(), combo.items.end(),
                                  [&](const ComboItem& item) { return item.text > text_; });
            // A missing default is inserted with empty data; when sorted, it goes before the first
            // larger text so the order holds.
            found = combo.items.insert(at, ComboItem{text_, {}});
        }
        combo.selectedIndex = static_cast<std::int32_t>(found - combo.items.begin());
    } else if (combo.selectedIndex < 0 || combo.selectedIndex >= Count()) {
        combo.selectedIndex = combo.items.empty() ? -1 : 0;
    }

    // Editable boxes get an edit field; the others get a drop-down list only.
    DWORD style = WS_TABSTOP | WS_VSCROLL | (Editable() ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST);
    const DWORD exStyle = screen_.RightToLeft() ? WS_EX_RTLREADING | WS_EX_RIGHT : 0;
    if (!MakeWindow(canvas, "COMBOBOX", "", style, exStyle)) return false;
    Fill();
    // The window's height sets how many items the drop-down shows.
    const int itemHeight = static_cast<int>(::SendMessageA(window_.get(), CB_GETITEMHEIGHT, 0, 0));
    // For example, a 21-pixel box with 5 lines and 16-pixel items gives a window 21 + 80 + 2 = 103
    // high. Lines and item height each count as at least 1.
    const int lines = std::max(1, combo.lines);
    ::SetWindowPos(window_.get(), nullptr, 0, 0, rect_.right - rect_.left,
                   (rect_.bottom - rect_.top) + lines * std::max(1, itemHeight) + 2,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Bind();
    return true;
}

void ComboBoxView::Fill() {
    if (!window_) return;
    HWND window = window_.get();
    ::SendMessageA(window, CB_RESETCONTENT, 0, 0);
    // Items go in record order, then a selectedIndex of -1 clears the window's selection.
    for (const ComboItem& item : Combo().items)
        ::SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    ::SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(Combo().selectedIndex), 0);
}

void ComboBoxView::Bind() {
    const std::string& variable = Combo().variable;
    if (variable.empty() || !record_.visible || !window_) return;
    screen_.Host().SetSessionVariable(variable, CurrentText());
}

std::string ComboBoxView::CurrentText() const {
    // With a window, its text wins, so an editable box's typed text counts; without one, the
    // selected item's text is used, else the default text.
    if (window_) return WindowText(window_.get());
    const int selected = Combo().selectedIndex;
    if (selected >= 0 && selected < Count()) return Combo().items[static_cast<std::size_t>(selected)].text;
    return text_;
}

void ComboBoxView::SetText(const std::string& text) {
    text_ = text;
    if (!window_) return;
    const auto& items = Combo().items;
    auto found = std::find_if(items.begin(), items.end(), [&](const ComboItem& item) { return item.text == text; });
    if (found != items.end()) {
        SetSelected(static_cast<int>(found - items.begin()) + 1);
    } else if (Editable()) {
        ::SetWindowTextA(window_.get(), text.c_str());
        Combo().selectedIndex = -1;
    }
    // Bind runs even when a list-only box ignores unknown text, which then changes only text_.
    Bind();
}

int ComboBoxView::Selected() const {
    if (window_) return static_cast<int>(::SendMessageA(window_.get(), CB_GETCURSEL, 0, 0)) + 1;
    return Combo().selectedIndex + 1;
}

void ComboBoxView::SetSelected(int index) {
    // 0 is allowed and clears the selection, since index - 1 is -1.
    if (index < 0 || index > Count()) return;
    Combo().selectedIndex = index - 1;
    if (window_) ::SendMessageA(window_.get(), CB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
    Bind();
}

void ComboBoxView::SetSorted(bool sorted) {
    if (Sorted() == sorted) return;
    Combo().sorted = sorted ? 1 : 0;
    // Turning sorting off keeps the current order.
    if (!sorted) return;
    auto& items = Combo().items;
    // Sorting moves items, so the selection is found again by its text afterwards. With duplicate
    // texts the last match wins, and an empty text is not reselected.
    const std::string selected = Selected() > 0 ? items[static_cast<std::size_t>(Selected() - 1)].text : std::string();
    std::stable_sort(items.begin(), items.end(), [](const ComboItem& a, const ComboItem& b) { return a.text < b.text; });
    Combo().selectedIndex = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!selected.empty() && items[i].text == selected) Combo().selectedIndex = static_cast<std::int32_t>(i);
    // Fill resets the window, so an editable box's typed text is read first and put back when no
    // item matches it.
    const std::string typed = CurrentText();
    Fill();
    if (Combo().selectedIndex < 0 && Editable() && window_) ::SetWindowTextA(window_.get(), typed.c_str());
    ItemsChanged();
}

int ComboBoxView::Add(const std::string& text) {
    if (!window_) return -1;
    auto& items = Combo().items;
    auto at = items.end();
    if (Sorted()) at = std::find_if(items.begin(), items.end(), [&](const ComboItem& item) { return item.text > text; });
    const int position = static_cast<int>(at - items.begin());
    // The window takes the string first. The record changes only when the window accepts it, and a
    // selection at or after the new place moves down one.
    if (::SendMessageA(window_.get(), CB_INSERTSTRING, position, reinterpret_cast<LPARAM>(text.c_str())) < 0)
        return -1;
    items.insert(at, ComboItem{text, {}});
    if (Combo().selectedIndex >= position) ++Combo().selectedIndex;
    ItemsChanged();
    return position + 1;
}

int ComboBoxView::Insert(int index, const std::string& text) {
    if (!window_) return -1;
    auto& items = Combo().items;
    // -1 appends; positions run from 1 to Count() + 1.
    if (index == -1) index = Count() + 1;
    if (index < 1 || index > Count() + 1) return -1;
    if (::SendMessageA(window_.get(), CB_INSERTSTRING, index - 1, reinterpret_cast<LPARAM>(text.c_str())) < 0)
        return -1;
    items.insert(items.begin() + (index - 1), ComboItem{text, {}});
    if (Combo().selectedIndex >= index - 1) ++Combo().selectedIndex;
    ItemsChanged();
    return index;
}

int ComboBoxView::Remove(int index) {
    auto& items = Combo().items;
    // -1 clears every item and the selection; the answer is the number of items left.
    if (index == -1) {
        items.clear();
        Combo().selectedIndex = -1;
        if (window_) ::SendMessageA(window_.get(), CB_RESETCONTENT, 0, 0);
    } else {
        if (index < 1 || index > Count()) return -1;
        items.erase(items.begin() + (index - 1));
        // Removing the selected item leaves none selected, and a selection after it shifts up by
        // one.
        if (Combo().selectedIndex == index - 1) Combo().selectedIndex = -1;
        else if (Combo().selectedIndex > index - 1) --Combo().selectedIndex;
        if (window_) ::SendMessageA(window_.get(), CB_DELETESTRING, index - 1, 0);
    }
    ItemsChanged();
    return Count();
}

const ComboItem* ComboBoxView::Item(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return &Combo().items[static_cast<std::size_t>(index - 1)];
}

bool ComboBoxView::SetItemData(int index, const std::string& data) {
    if (index < 1 || index > Count()) return false;
    Combo().items[static_cast<std::size_t>(index - 1)].data = data;
    return true;
}

void ComboBoxView::ItemsChanged() {
    if (screen_.Canvas()) ::InvalidateRect(screen_.Canvas(), &rect_, FALSE);
}

void ComboBoxView::OnCommand(int notification) {
    if (notification == CBN_SELCHANGE) {
        const int selected = static_cast<int>(::SendMessageA(window_.get(), CB_GETCURSEL, 0, 0));
        Combo().selectedIndex = selected;
        // The edit part shows the new item only after this notification.
        if (selected >= 0 && selected < Count() && !Combo().variable.empty() && record_.visible)
            screen_.Host().SetSessionVariable(Combo().variable, Combo().items[static_cast<std::size_t>(selected)].text);
        ControlMessage message = NewMessage(kCtrlMsgSelectionChanged);
        // The selection is 1-based in the message, so it is 0 when the box reports no selection.
        message.AddNumber("CurSel", selected + 1);
        SendControlMessage(message);
    } else if (notification == CBN_EDITCHANGE) {
        // Typing drops the selection, and Bind then takes the window's text.
        Combo().selectedIndex = -1;
        Bind();
        ControlMessage message = NewMessage(kCtrlMsgTextChanged);
        message.AddString("Text", CurrentText());
        SendControlMessage(message);
    }
}

void ComboBoxView::BeforeRelease() {
    // Copies the window's selection into the record, so that without a window Selected and
    // CurrentText answer from it.
    Combo().selectedIndex = static_cast<int>(::SendMessageA(window_.get(), CB_GETCURSEL, 0, 0));
    Bind();
}

}  // namespace nb

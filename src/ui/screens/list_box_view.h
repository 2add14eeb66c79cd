#pragma once
// A list, plain or with a check box before each item. The record's item list
// is the list itself: the window shows it and reports the user's selections
// and checks back into it, so scripts reach the items the same way whether
// the window exists or not, and the list survives navigation.
#include "core/screens/control_types.h"
#include "ui/screens/control_view.h"

namespace nb {

class ListBoxView : public ControlView {
public:
    using ControlView::ControlView;
    ~ListBoxView() override;

    bool CreateWindowFor(HWND canvas) override;
    void OnCommand(int notification) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    HBRUSH ControlColours(HDC dc) override { return FieldColours(dc); }
    // A list with nothing selected gets its first item selected.
    void OnFocusedByLabel() override;

    // Item operations with 1-based indexes, as the script actions use them.
    int Add(const std::string& text);
    int Insert(int index, const std::string& text);
    bool Delete(int index);
    int Find(int start, const std::string& text) const;
    int Count() const;
    std::vector<int> SelectedIndexes() const;
    const ListBoxItem* Item(int index) const;
    // Changes the item as the record holds it and shows the change.
    bool ChangeItem(int index, const ListBoxItem& item);
    void SetRedraw(bool redraw);

    bool CheckList() const;
    // The list's window procedure hook sees clicks and keys first.
    LRESULT OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void BeforeRelease() override;

private:
    CWIZCtrlListBox& List() const { return static_cast<CWIZCtrlListBox&>(record_); }
    void Fill();
    void ShowItem(int position);
    void ReadSelections();
    void ToggleCheck(int position);
    void ClickMessage(int position);
};

}  // namespace nb

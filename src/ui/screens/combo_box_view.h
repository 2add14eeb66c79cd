#pragma once
// A drop-down list, editable or not. Like the list box, the record keeps the
// items, which the window shows; the session variable follows the text.
#include "core/screens/control_types.h"
#include "ui/screens/control_view.h"

namespace nb {

class ComboBoxView : public ControlView {
public:
    using ControlView::ControlView;

    bool CreateWindowFor(HWND canvas) override;
    void SetText(const std::string& text) override;
    void OnCommand(int notification) override;
    HBRUSH ControlColours(HDC dc) override { return FieldColours(dc); }

    // The selected item's text, or what the user typed into an editable box.
    std::string CurrentText() const;
    // 1-based; 0 when nothing is selected.
    int Selected() const;
    void SetSelected(int index);
    int Count() const { return static_cast<int>(Combo().items.size()); }
    bool Sorted() const { return Combo().sorted == 1; }
    void SetSorted(bool sorted);

    // Adding and inserting need the window; -1 when there is none or the
    // index is out of range. Answers are 1-based indexes.
    int Add(const std::string& text);
    int Insert(int index, const std::string& text);
    // The number of items left, or -1 when the index is out of range.
    int Remove(int index);
    const ComboItem* Item(int index) const;
    bool SetItemData(int index, const std::string& data);

protected:
    void BeforeRelease() override;

private:
    CWIZCtrlComboBox& Combo() const { return static_cast<CWIZCtrlComboBox&>(record_); }
    bool Editable() const { return Combo().comboType == 1; }
    void Fill();
    void Bind();
    void ItemsChanged();
    std::string ItemsText() const;
};

}  // namespace nb

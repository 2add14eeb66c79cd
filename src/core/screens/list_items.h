#pragma once
// The items of list boxes and combo boxes as the records keep them while no
// window holds them, and the item texts of the screens' language tables.
#include <cstddef>
#include <string>
#include <vector>

namespace nb {

struct ListBoxItem {
    std::string text;
    bool selected = false;
    bool checked = false;
    std::string data;
};

struct ComboItem {
    std::string text;
    std::string data;
};

// The lines of an item text, split at CR LF (a lone LF ends a line too); an
// empty last line is no item.
std::vector<std::string> SplitItemLines(const std::string& text);

// "Red;;FF0000" shows "Red" and keeps "FF0000" as the item's data.
ComboItem ParseComboItem(const std::string& line);
// The item as its text stores it again: the data after ";;" when it has some.
std::string FormatComboItem(const ComboItem& item);

// Adds at the end, or for a sorted list before the first item whose text
// compares greater (case-sensitive). Answers the new item's 1-based index.
int AddListItem(std::vector<ListBoxItem>& items, const std::string& text, bool sorted);
// Puts the item before the current n-th item (1-based); -1 appends. Answers
// the new item's 1-based index, or -1 when n is outside 1 to count + 1.
int InsertListItem(std::vector<ListBoxItem>& items, int index, const std::string& text);
// Deletes the n-th item (1-based), or every item for -1. False when n is out
// of range.
bool DeleteListItem(std::vector<ListBoxItem>& items, int index);
// The 1-based index of the first item from `start` (1-based; below 1 starts
// at the first) whose text equals the text, or -1.
int FindListItem(const std::vector<ListBoxItem>& items, int start, const std::string& text);

// The items of the text, with the selected and checked marks (and data) of the
// kept items taken over by position, then any kept items beyond the text's
// lines (a script added them); sorted when the list is.
std::vector<ListBoxItem> MergeListText(const std::vector<ListBoxItem>& kept, const std::string& text, bool sorted);

}  // namespace nb

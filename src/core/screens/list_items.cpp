/*
 * Item-list helpers with 1-based indexes, where -1 means "append" for insert and "all" for delete.
 */
#include "core/screens/list_items.h"

#include <algorithm>

namespace nb {

std::vector<std::string> SplitItemLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop ends at the text's end, so a final "\n" makes no empty item: "a\r\nb\r\n" gives "a"
    // and "b", and "a\n\nb" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        // Only one CR right before the LF is removed.
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.push_back(text.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

ComboItem ParseComboItem(const std::string& line) {
    // Splits at the first ";;", so "a;;b;;c" gives text "a" and data "b;;c".
    const std::size_t mark = line.find(";;");
    if (mark == std::string::npos) return ComboItem{line, {}};
    return ComboItem{line.substr(0, mark), line.substr(mark + 2)};
}

std::string FormatComboItem(const ComboItem& item) {
    // Empty data writes no ";;", so "Red;;" parses to "Red" with empty data and formats back as
    // "Red".
    return item.data.empty() ? item.text : item.text + ";;" + item.data;
}

int AddListItem(std::vector<ListBoxItem>& items, const std::string& text, bool sorted) {
    auto at = items.end();
    if (sorted)
        at = std::find_if(items.begin(), items.end(), [&](const ListBoxItem& item) { return item.text > text; });
    ListBoxItem item;
    item.text = text;
    at = items.insert(at, item);
    return static_cast<int>(at - items.begin()) + 1;
}

int InsertListItem(std::vector<ListBoxItem>& items, int index, const std::string& text) {
    const int count = static_cast<int>(items.size());
    // -1 becomes count + 1, which appends.
    if (index == -1) index = count + 1;
    if (index < 1 || index > count + 1) return -1;
    ListBoxItem item;
    item.text = text;
    items.insert(items.begin() + (index - 1), item);
    return index;
}

bool DeleteListItem(std::vector<ListBoxItem>& items, int index) {
    if (index == -1) {
        items.clear();
        return true;
    }
    if (index < 1 || index > static_cast<int>(items.size())) return false;
    items.erase(items.begin() + (index - 1));
    return true;
}

int FindListItem(const std::vector<ListBoxItem>& items, int start, const std::string& text) {
    // A start of 0 or below is clamped to 1, and a start past the count finds nothing.
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 1) - 1); i < items.size(); ++i)
        if (items[i].text == text) return static_cast<int>(i) + 1;
    return -1;
}

std::vector<ListBoxItem> MergeListText(const std::vector<ListBoxItem>& kept, const std::string& text, bool sorted) {
    const std::vector<std::string> lines = SplitItemLines(text);
    std::vector<ListBoxItem> items;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The kept item at the same position keeps its selected, checked and data values; only its
        // text is replaced.
        ListBoxItem item = i < kept.size() ? kept[i] : ListBoxItem{};
        item.text = lines[i];
        items.push_back(item);
    }
    for (std::size_t i = lines.size(); i < kept.size(); ++i) items.push_back(kept[i]);
    // stable_sort keeps items with equal texts in their merged order.
    if (sorted)
        std::stable_sort(items.begin(), items.end(),
                         [](const ListBoxItem& a, const ListBoxItem& b) { return a.text < b.text; });
    return items;
}

}  // namespace nb

/*
 * Owns one screen's copy of the language tables and an index into them; lookups and edits go
 * through CurrentTable, which checks that index against the vector's size. A failed selection
 * keeps the previous table.
 */
#include "core/project/screen_language_manager.h"

#include <utility>

#include "core/project/language_selection.h"

namespace nb {

void ScreenLanguageManager::SetTables(std::vector<CWIZLanguageFile> tables) {
    tables_ = std::move(tables);
    current_.reset();
}

bool ScreenLanguageManager::SetLanguage(int primary, const std::vector<int>& sublanguages) {
    const std::optional<std::size_t> selected = SelectLanguageTable(tables_, primary, sublanguages);
    // Returning before the assignment is what keeps the previous table current when nothing fits.
    if (!selected) return false;
    current_ = selected;
    return true;
}

const CWIZLanguageFile* ScreenLanguageManager::CurrentTable() const {
    // An index past the end reads as no table instead of reaching outside the vector.
    return current_ && *current_ < tables_.size() ? &tables_[*current_] : nullptr;
}

std::string ScreenLanguageManager::GetText(const std::string& key) const {
    const CWIZLanguageFile* table = CurrentTable();
    return table ? table->TextOrKey(key) : key;
}

bool ScreenLanguageManager::TryGetText(const std::string& key, std::string* text) const {
    const CWIZLanguageFile* table = CurrentTable();
    if (!table) return false;
    const CWIZMessageID* message = table->FindMessage(key);
    if (!message) return false;
    *text = message->text;
    return true;
}

void ScreenLanguageManager::SetText(const std::string& key, const std::string& text) {
    if (!CurrentTable()) return;
    // CurrentTable has just confirmed that current_ holds an in-range index.
    CWIZLanguageFile& table = tables_[*current_];
    if (CWIZMessageID* message = table.FindMessage(key))
        message->text = text;
    else
        table.messages.emplace_back(key, text);
}

std::int32_t ScreenLanguageManager::RightToLeft() const {
    const CWIZLanguageFile* table = CurrentTable();
    return table ? table->language.rightToLeft : 0;
}

}  // namespace nb

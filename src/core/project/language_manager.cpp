/*
 * RuntimeLanguageManager keeps a pointer to language tables it does not own, plus an optional
 * index of the current one. CurrentTable checks both on every use. Each lookup therefore falls
 * back to the key itself when no table is current.
 */
#include "core/project/language_manager.h"

#include "core/project/error_codes.h"
#include "core/project/language_selection.h"

namespace nb {

void RuntimeLanguageManager::SetTables(std::vector<CWIZLanguageFile>* tables) {
    tables_ = tables;
    // The old index refers to the previous vector, so no table is current until SetLanguage runs.
    current_.reset();
}

const CWIZLanguageFile* RuntimeLanguageManager::CurrentTable() const {
    // An index past the end, for instance after the vector shrank, yields nullptr instead of a
    // stale entry.
    if (!tables_ || !current_ || *current_ >= tables_->size()) return nullptr;
    return &(*tables_)[*current_];
}

CWIZLanguageFile* RuntimeLanguageManager::MutableCurrentTable() {
    // The table reached lies in the non-const vector that tables_ points to.
    return const_cast<CWIZLanguageFile*>(CurrentTable());
}

bool RuntimeLanguageManager::SetLanguage(int primary, int sublanguage) {
    primary_ = primary;
    sublanguage_ = sublanguage;
    const CWIZLanguageFile* before = CurrentTable();
    const std::string nameBefore = before ? before->language.name : std::string();

    // A sublanguage of 0 asks for no particular sublanguage.
    const std::vector<int> requested = sublanguage == 0 ? std::vector<int>{} : std::vector<int>{sublanguage};
    current_ = tables_ ? SelectLanguageTable(*tables_, primary, requested) : std::nullopt;

    const CWIZLanguageFile* now = CurrentTable();
    // The stored ids take the chosen table's values; when no table is chosen, the requested ones
    // stay.
    if (now) {
        primary_ = now->language.primary;
        sublanguage_ = now->language.secondaryIds.empty() ? 0 : now->language.secondaryIds.front();
    }
    const std::string nameNow = now ? now->language.name : std::string();
    // Compares names only, so switching between two tables of the same name, or from none to none,
    // reports no change.
    return nameNow != nameBefore;
}

std::string RuntimeLanguageManager::GetLocalizedString(const std::string& key) const {
    const CWIZLanguageFile* table = CurrentTable();
    return table ? table->TextOrKey(key) : key;
}

void RuntimeLanguageManager::SetLocalizedString(const std::string& key, const std::string& text) {
    CWIZLanguageFile* table = MutableCurrentTable();
    CWIZMessageID* message = table ? table->FindMessage(key) : nullptr;
    // An unknown key, or having no current table, changes nothing.
    if (message) message->text = text;
}

std::map<std::int32_t, std::string> RuntimeLanguageManager::ErrorMessages() const {
    return BuildErrorMessages(CurrentTable());
}

std::string RuntimeLanguageManager::ErrorMessage(std::int32_t code) const {
    const char* key = ErrorKeyOf(code);
    // A code outside the table gives an empty string, whereas GetLocalizedString would return the
    // key.
    if (!key) return std::string();
    const CWIZLanguageFile* table = CurrentTable();
    return table ? table->TextOrKey(key) : std::string(key);
}

}  // namespace nb

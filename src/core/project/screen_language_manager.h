#pragma once
// The language tables of one screen and the one its texts currently come
// from. Screens follow the engine's language with the same selection rule,
// but keep their previous table when none fits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/project/language_records.h"

namespace nb {

// What the screen shows when SetLanguage finds no table.
constexpr const char* kErrorFindingLanguageMessage = "Error finding language.";

class ScreenLanguageManager {
public:
    // Replacing the tables forgets the current one.
    void SetTables(std::vector<CWIZLanguageFile> tables);
    const std::vector<CWIZLanguageFile>& Tables() const { return tables_; }

    // Selects by SelectLanguageTable (an empty sublanguage list asks for none
    // in particular). False when neither a matching nor a default table
    // exists; the current table then stays as it was and the caller reports
    // kErrorFindingLanguageMessage.
    bool SetLanguage(int primary, const std::vector<int>& sublanguages);

    // The text of the key in the current table; the key itself without a
    // table or without such a message.
    std::string GetText(const std::string& key) const;
    // The text of the key in the current table; false without a table or
    // without such a message.
    bool TryGetText(const std::string& key, std::string* text) const;
    // Replaces the text of the key in the current table, or adds the message
    // when the table lacks it; nothing without a current table.
    void SetText(const std::string& key, const std::string& text);
    // The right-to-left flag of the current table; 0 without one.
    std::int32_t RightToLeft() const;

    // nullptr when no table is selected.
    const CWIZLanguageFile* CurrentTable() const;

private:
    std::vector<CWIZLanguageFile> tables_;
    std::optional<std::size_t> current_;
};

}  // namespace nb

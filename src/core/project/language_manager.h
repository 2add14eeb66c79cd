#pragma once
// The run-time language manager: which of the project's language tables the
// engine's own texts come from. The engine adds what needs Windows (the
// system language, the log line, the script table of error messages and
// the screens); this part chooses the table and looks texts up.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/project/language_records.h"

namespace nb {

class RuntimeLanguageManager {
public:
    static constexpr int kInitialPrimary = 9;
    static constexpr int kInitialSublanguage = 1;

    // The project's language tables. The manager only refers to them: they
    // must outlive it or be replaced by another call. Forgets the current table.
    void SetTables(std::vector<CWIZLanguageFile>* tables);

    // Stores the requested ids and selects the table (SelectLanguageTable;
    // a sublanguage of 0 asks for none in particular). With a table the
    // current ids become its primary id and its first sublanguage id (0 when
    // it lists none); without one there is no current table and the ids stay
    // the requested ones. True when the current table's name differs from
    // the name before (an absent table has the empty name): the error
    // messages of ErrorMessages() must then be published again.
    bool SetLanguage(int primary, int sublanguage);

    // The text of the key in the current table (exact key, first match); the
    // key itself without a current table or without such a message.
    std::string GetLocalizedString(const std::string& key) const;
    // Replaces the text of an existing message of the current table; nothing
    // when the key is missing or there is no current table.
    void SetLocalizedString(const std::string& key, const std::string& text);

    int CurrentPrimary() const { return primary_; }
    int CurrentSublanguage() const { return sublanguage_; }
    // nullptr when no table is selected.
    const CWIZLanguageFile* CurrentTable() const;

    // Every error code with the current table's text for its key (see
    // BuildErrorMessages).
    std::map<std::int32_t, std::string> ErrorMessages() const;
    // The one message of ErrorMessages() for `code`; "" for a code outside the table.
    std::string ErrorMessage(std::int32_t code) const;

private:
    CWIZLanguageFile* MutableCurrentTable();

    std::vector<CWIZLanguageFile>* tables_ = nullptr;
    std::optional<std::size_t> current_;
    int primary_ = kInitialPrimary;
    int sublanguage_ = kInitialSublanguage;
};

}  // namespace nb

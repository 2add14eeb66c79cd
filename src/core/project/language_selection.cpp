/*
 * Splits a system LANGID into language ids and picks a table in two passes: first one that serves
 * the request, then the first default.
 */
#include "core/project/language_selection.h"

#include <algorithm>

namespace nb {

namespace {

bool Serves(const LanguageMap& language, int primary, const std::vector<int>& sublanguages) {
    if (language.primary != primary) return false;
    // A table listing no sublanguages serves every sublanguage of its primary, and an empty
    // request accepts any table of that primary.
    if (language.secondaryIds.empty() || sublanguages.empty()) return true;
    return std::any_of(sublanguages.begin(), sublanguages.end(), [&](int wanted) {
        return std::find(language.secondaryIds.begin(), language.secondaryIds.end(), wanted) !=
               language.secondaryIds.end();
    });
}

}  // namespace

LanguageIds LanguageIdsOf(std::uint16_t langId) {
    if (langId == 0) return LanguageIds{};
    // For example 0x0409 gives primary 9 and sublanguage 1; 0x0809 gives 9 and 2.
    return LanguageIds{langId & 0x3FF, langId >> 10};
}

std::optional<std::size_t> SelectLanguageTable(const std::vector<CWIZLanguageFile>& tables, int primary,
                                               const std::vector<int>& sublanguages) {
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (Serves(tables[i].language, primary, sublanguages)) return i;
    // This pass runs only when nothing matched, so a matching table beats a default placed before
    // it.
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].language.isDefault != 0) return i;
    return std::nullopt;
}

}  // namespace nb

#pragma once
// Choosing a language table for a requested Windows language.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/project/language_records.h"

namespace nb {

// The language of a system LANGID: primary = the low 10 bits, sublanguage =
// the high 6 bits; English (United States), 9 and 1, when the LANGID is 0.
struct LanguageIds {
    int primary = 9;
    int sublanguage = 1;
};
LanguageIds LanguageIdsOf(std::uint16_t langId);

// The index of the table to use: the first whose primary id equals the
// requested one and which lists no sublanguages, or is asked for no
// sublanguage in particular (an empty request), or lists one of the
// requested sublanguages. Failing that, the first table marked as default.
// No value when neither exists.
std::optional<std::size_t> SelectLanguageTable(const std::vector<CWIZLanguageFile>& tables, int primary,
                                               const std::vector<int>& sublanguages);

}  // namespace nb

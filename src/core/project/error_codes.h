#pragma once
// The engine's error codes and the message identifiers of their texts. The
// engine keeps only codes and keys; the texts come from the current language.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nb {

class CWIZLanguageFile;

struct CErrorCodeKey {
    std::int32_t code;
    const char* key;
};

constexpr std::size_t kErrorCodeCount = 325;

// Every code with its key, in ascending order of code.
const std::vector<CErrorCodeKey>& ErrorCodeTable();

// The key of a code; nullptr for a code outside the table.
const char* ErrorKeyOf(std::int32_t code);

// The messages scripts read by code: for every code of the table, the
// language's text for its key, or the key itself when the language (or a
// null language) has no such message.
std::map<std::int32_t, std::string> BuildErrorMessages(const CWIZLanguageFile* language);

}  // namespace nb

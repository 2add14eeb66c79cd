#pragma once
// The English texts of every message the engine looks up (the keys of
// engine_message_keys.h): the language table a new project starts with.
#include <string>
#include <vector>

#include "core/project/language_records.h"

namespace nbpack {

struct EnglishMessage {
    const char* key;
    const char* text;
};

// In the order of the engine's own messages, then the error-code table.
const std::vector<EnglishMessage>& EnglishMessages();

// "English": primary language 9, any sublanguage, the project's default,
// with every message of EnglishMessages().
nb::CWIZLanguageFile EnglishLanguageTable();

}  // namespace nbpack

/*
 * Converts choice fields between numbers and their XML words by a linear search of the word table,
 * falling back to the decimal number in either direction.
 */
#include "core/records/field_keys.h"

#include "core/project/xml_text.h"

namespace nb {

std::string FieldWords::WordOf(std::int32_t value) const {
    for (std::size_t i = 0; i < count; ++i)
        if (words[i].value == value) return words[i].word;
    return std::to_string(value);
}

std::int32_t FieldWords::ValueOf(const std::string& word) const {
    for (std::size_t i = 0; i < count; ++i)
        if (word == words[i].word) return words[i].value;
    return ParseXmlInteger(word);
}

}  // namespace nb

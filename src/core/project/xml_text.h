#pragma once
// Reading and writing the simple text elements that the project's XML forms
// are made of. Children are found by exact name, the first of that name among
// the siblings, so the order of siblings does not matter.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace nb {

// All character data directly inside the element (text and CDATA sections,
// joined), unescaped by the parser.
std::string ElementText(const pugi::xml_node& element);

// The text of the first child of that name; false (and `text` untouched)
// when there is none.
bool ReadChildText(const pugi::xml_node& parent, const char* name, std::string& text);
// The same for an integer child (see ParseXmlInteger).
bool ReadChildInteger(const pugi::xml_node& parent, const char* name, std::int32_t& value);

// Decimal text as the formats store it: leading white space, an optional sign
// and the digits up to the first non-digit; 0 when there are no digits.
// Values beyond the 32-bit range are clamped to it.
std::int32_t ParseXmlInteger(const std::string& text);

// Appends <name>text</name> to the parent and returns the new element.
pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, const std::string& text);
pugi::xml_node AppendIntegerElement(pugi::xml_node parent, const char* name, std::int32_t value);

}  // namespace nb

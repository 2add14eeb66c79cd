/*
 * Helps with the project's XML text elements over pugixml. Reading collects an element's direct
 * character data and parses integers leniently; writing appends one element per value.
 * ReadChildInteger builds on ReadChildText, which builds on ElementText. AppendIntegerElement
 * writes the decimal text that ParseXmlInteger reads back.
 */
#include "core/project/xml_text.h"

#include <limits>

namespace nb {

std::string ElementText(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node child : element.children()) {
        // Only direct text and CDATA children count; text inside nested elements and comments is
        // ignored.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

bool ReadChildText(const pugi::xml_node& parent, const char* name, std::string& text) {
    const pugi::xml_node child = parent.child(name);
    // A missing child leaves `text` as the caller had it.
    if (!child) return false;
    text = ElementText(child);
    return true;
}

bool ReadChildInteger(const pugi::xml_node& parent, const char* name, std::int32_t& value) {
    std::string text;
    if (!ReadChildText(parent, name, text)) return false;
    value = ParseXmlInteger(text);
    return true;
}

std::int32_t ParseXmlInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Accumulate as a magnitude and stop growing past the range so long digit
    // runs cannot overflow.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    // The magnitude never exceeds its limit, so the negation and the cast stay within int32.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

pugi::xml_node AppendTextElement(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node element = parent.append_child(name);
    // An empty text adds no text node, so the element is written empty and ElementText reads it
    // back as "".
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
    return element;
}

pugi::xml_node AppendIntegerElement(pugi::xml_node parent, const char* name, std::int32_t value) {
    return AppendTextElement(parent, name, std::to_string(value));
}

}  // namespace nb

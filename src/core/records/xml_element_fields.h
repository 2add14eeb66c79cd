#pragma once
// The element form of a field list (field_keys.h), as screens and controls
// use it: one child element per field, named by the field, in list order.
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/records/field_keys.h"

namespace nb {

// Appends one child element per field to the record's element.
class XmlFieldWriter {
public:
    explicit XmlFieldWriter(pugi::xml_node element) : m_element(element) {}
    void Int(const char* name, std::int32_t value);
    void Text(const char* name, const std::string& value);
    void Slots(const SlotListKeys& keys, const std::vector<std::int32_t>& slots);

private:
    pugi::xml_node m_element;
};

// Every field is optional: a missing element keeps the current value.
class XmlFieldReader {
public:
    explicit XmlFieldReader(const pugi::xml_node& element) : m_element(element) {}
    void Int(const char* name, std::int32_t& value);
    void Text(const char* name, std::string& value);
    // The count is limited to the type's slots; a missing position keeps its
    // current slot, or shows the slot of its own number when it had none.
    void Slots(const SlotListKeys& keys, std::vector<std::int32_t>& slots);

private:
    pugi::xml_node m_element;
};

}  // namespace nb

/*
 * Turns a record's field visits into child elements of its XML element and back, using the integer
 * and text helpers of xml_text. A slot list is stored as a count element followed by one element
 * per position. Each position's element is named by the item prefix and its 0-based position.
 */
#include "core/records/xml_element_fields.h"

#include <algorithm>

#include "core/project/xml_text.h"

namespace nb {

namespace {

// With an item prefix P, position 2 gives the element name P2.
std::string SlotElementName(const SlotListKeys& keys, std::size_t position) {
    return keys.itemPrefix + std::to_string(position);
}

}  // namespace

void XmlFieldWriter::Int(const char* name, std::int32_t value) { AppendIntegerElement(m_element, name, value); }

void XmlFieldWriter::Text(const char* name, const std::string& value) { AppendTextElement(m_element, name, value); }

void XmlFieldWriter::Slots(const SlotListKeys& keys, const std::vector<std::int32_t>& slots) {
    AppendIntegerElement(m_element, keys.countName, static_cast<std::int32_t>(slots.size()));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        AppendIntegerElement(m_element, SlotElementName(keys, i).c_str(), slots[i]);
    }
}

void XmlFieldReader::Int(const char* name, std::int32_t& value) { ReadChildInteger(m_element, name, value); }

void XmlFieldReader::Text(const char* name, std::string& value) { ReadChildText(m_element, name, value); }

void XmlFieldReader::Slots(const SlotListKeys& keys, std::vector<std::int32_t>& slots) {
    std::int32_t count = 0;
    if (!ReadChildInteger(m_element, keys.countName, count)) return;
    // A negative count becomes 0, and one above capacity becomes the capacity; for example, count
    // 9 with capacity 6 reads six slots.
    count = std::clamp<std::int32_t>(count, 0, keys.capacity);
    const auto oldSize = static_cast<std::int32_t>(slots.size());
    slots.resize(static_cast<std::size_t>(count));
    // Only newly added positions default to their own number; for example, 2 old slots and a count
    // of 4 give slots 2 and 3 the values 2 and 3 until their elements are read.
    for (std::int32_t position = oldSize; position < count; ++position) slots[position] = position;
    for (std::int32_t position = 0; position < count; ++position) {
        ReadChildInteger(m_element, SlotElementName(keys, static_cast<std::size_t>(position)).c_str(), slots[position]);
    }
}

}  // namespace nb

#pragma once
// One list of a record's own fields drives its archive form, its XML form and
// its equality, so the three cannot drift apart. A record lists its fields,
// in archive order (which is also the XML writing order), with
//
//     template <class Record, class Visitor>
//     static void VisitFields(Record& record, Visitor& visitor) {
//         visitor.Int("Sorted", record.sorted);
//         visitor.Text("Variable", record.variable);
//     }
//
// and CWithOwnFields turns that list into the archive, XML and equality hooks
// of its base class (controls and screens share the hook names).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb {

// A screen type's choice of which of its control slots are shown, in display
// order: the XML form has a count element and one element per position
// (numbered from 0); the archive form has the count and then the slots, all
// 32-bit integers.
struct CSlotListKeys {
    const char* countName;   // "NumRadioButtons"
    const char* itemPrefix;  // "Radio": the elements are "Radio0", "Radio1", ...
    std::int32_t capacity;   // how many slots the type has
};

class CArchiveFieldWriter {
public:
    explicit CArchiveFieldWriter(CArchiveWriter& writer) : m_writer(writer) {}
    void Int(const char*, std::int32_t value) { m_writer.WriteInt32(value); }
    void Text(const char*, const std::string& value) { m_writer.WriteString(value); }
    void Slots(const CSlotListKeys&, const std::vector<std::int32_t>& slots);

private:
    CArchiveWriter& m_writer;
};

class CArchiveFieldReader {
public:
    explicit CArchiveFieldReader(CArchiveReader& reader) : m_reader(reader) {}
    void Int(const char*, std::int32_t& value) { value = m_reader.ReadInt32(); }
    void Text(const char*, std::string& value) { value = m_reader.ReadString(); }
    void Slots(const CSlotListKeys&, std::vector<std::int32_t>& slots);

private:
    CArchiveReader& m_reader;
};

// Appends one child element per field to the record's element.
class CXmlFieldWriter {
public:
    explicit CXmlFieldWriter(pugi::xml_node element) : m_element(element) {}
    void Int(const char* name, std::int32_t value);
    void Text(const char* name, const std::string& value);
    void Slots(const CSlotListKeys& keys, const std::vector<std::int32_t>& slots);

private:
    pugi::xml_node m_element;
};

// Every field is optional: a missing element keeps the current value.
class CXmlFieldReader {
public:
    explicit CXmlFieldReader(const pugi::xml_node& element) : m_element(element) {}
    void Int(const char* name, std::int32_t& value);
    void Text(const char* name, std::string& value);
    // The count is limited to the type's slots; a missing position keeps its
    // current slot, or shows the slot of its own number when it had none.
    void Slots(const CSlotListKeys& keys, std::vector<std::int32_t>& slots);

private:
    pugi::xml_node m_element;
};

using CFieldValue = std::variant<std::int32_t, std::string, std::vector<std::int32_t>>;

class CFieldCollector {
public:
    void Int(const char*, std::int32_t value) { values.emplace_back(value); }
    void Text(const char*, const std::string& value) { values.emplace_back(value); }
    void Slots(const CSlotListKeys&, const std::vector<std::int32_t>& slots) { values.emplace_back(slots); }

    std::vector<CFieldValue> values;
};

template <class Record>
std::vector<CFieldValue> CollectFields(const Record& record) {
    CFieldCollector collector;
    Record::VisitFields(record, collector);
    return collector.values;
}

// Implements the own-field hooks of `Base` from Self::VisitFields. The
// archive part is the version integer (written as 1, ignored when read) and
// then the fields. Each hook first lets `Base` handle its own part.
template <class Self, class Base>
class CWithOwnFields : public Base {
public:
    using Base::Base;

protected:
    void ReadOwnArchive(CArchiveReader& reader) override {
        Base::ReadOwnArchive(reader);
        reader.ReadInt32();
        CArchiveFieldReader visitor(reader);
        Self::VisitFields(Me(), visitor);
    }
    void WriteOwnArchive(CArchiveWriter& writer) const override {
        Base::WriteOwnArchive(writer);
        writer.WriteInt32(1);
        CArchiveFieldWriter visitor(writer);
        Self::VisitFields(Me(), visitor);
    }
    void ReadOwnXml(const pugi::xml_node& element) override {
        Base::ReadOwnXml(element);
        CXmlFieldReader visitor(element);
        Self::VisitFields(Me(), visitor);
    }
    void WriteOwnXml(pugi::xml_node element) const override {
        Base::WriteOwnXml(element);
        CXmlFieldWriter visitor(element);
        Self::VisitFields(Me(), visitor);
    }
    // Called only for records of the same dynamic class (see the bases' operator==).
    bool OwnFieldsEqual(const typename Base::RecordRoot& other) const override {
        return Base::OwnFieldsEqual(other) && CollectFields(Me()) == CollectFields(static_cast<const Self&>(other));
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace nb

/*
 * Turns a record's field list into archive reads or writes. ArchiveFieldWriter and
 * ArchiveFieldReader carry out each field-list call as the matching ArchiveWriter or ArchiveReader
 * call, and ReadFields and WriteFields run a record's VisitFields with one of them. Both sides
 * walk the same list, so the reader takes values in exactly the order the writer put them. Adding,
 * removing or reordering a field in VisitFields therefore changes the archive layout for both at
 * once. Names, XML rules and choice words are ignored here; only each value's type decides what is
 * stored.
 */
#pragma once
// The archive form of a field list (field_keys.h): the fields one after the
// other in list order, with nothing between them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/serializable.h"
#include "core/records/field_keys.h"
#include "core/records/record_lists.h"

namespace nb {

class ArchiveFieldWriter {
public:
    explicit ArchiveFieldWriter(ArchiveWriter& writer) : m_writer(writer) {}

    // Always writes kRecordVersion (1), whatever the record holds.
    void Version() { m_writer.WriteInt32(kRecordVersion); }
    void Int(const char*, std::int32_t value, XmlRule = XmlRule::Optional) { m_writer.WriteInt32(value); }
    void Byte(const char*, std::uint8_t value) { m_writer.WriteByte(value); }
    // The choice words matter only to XML; the archive keeps the plain integer.
    void Choice(const char*, std::int32_t value, const FieldWords&) { m_writer.WriteInt32(value); }
    void Text(const char*, const std::string& value, XmlRule = XmlRule::Optional) { m_writer.WriteString(value); }
    void Script(const char*, const std::string& value) { m_writer.WriteString(value); }
    void Bytes(const char*, const std::vector<std::uint8_t>& value) { m_writer.WriteByteArray(value); }
    void FileData(const char*, const std::vector<std::uint8_t>& value) { m_writer.WriteByteArray(value); }
    void TextList(const ListKeys&, const std::vector<std::string>& values) { m_writer.WriteStringList(values); }
    void Slots(const SlotListKeys&, const std::vector<std::int32_t>& slots);
    template <class R>
    void Record(const char*, const R& record) {
        // A nested record's fields go inline through this same visitor, with no class tag, count
        // or separator.
        R::VisitFields(record, *this);
    }
    template <class R>
    void RecordList(const ListKeys&, const std::vector<R>& records) {
        // WriteRecordList writes objects by address, so `records` must be the record's own vector
        // and not a copy.
        WriteRecordList(m_writer, records);
    }
    template <class Object>
    void ObjectList(const ListKeys&, const std::vector<std::shared_ptr<Object>>& objects) {
        m_writer.WriteObjectList(objects);
    }
    // The value lives in an entry of its own, so nothing goes into this stream.
    void OwnEntry(const char*, std::int32_t) {}

private:
    ArchiveWriter& m_writer;
};

// Reading replaces every list. Lists of objects leave out "no object"
// entries; an object of an unexpected class is an archive error.
class ArchiveFieldReader {
public:
    explicit ArchiveFieldReader(ArchiveReader& reader) : m_reader(reader) {}

    // The version is read and discarded, so any stored value is accepted.
    void Version() { (void)m_reader.ReadInt32(); }
    void Int(const char*, std::int32_t& value, XmlRule = XmlRule::Optional) { value = m_reader.ReadInt32(); }
    void Byte(const char*, std::uint8_t& value) { value = m_reader.ReadByte(); }
    void Choice(const char*, std::int32_t& value, const FieldWords&) { value = m_reader.ReadInt32(); }
    void Text(const char*, std::string& value, XmlRule = XmlRule::Optional) { value = m_reader.ReadString(); }
    void Script(const char*, std::string& value) { value = m_reader.ReadString(); }
    void Bytes(const char*, std::vector<std::uint8_t>& value) { value = m_reader.ReadByteArray(); }
    void FileData(const char*, std::vector<std::uint8_t>& value) { value = m_reader.ReadByteArray(); }
    void TextList(const ListKeys&, std::vector<std::string>& values) { values = m_reader.ReadStringList(); }
    void Slots(const SlotListKeys&, std::vector<std::int32_t>& slots);
    template <class R>
    void Record(const char*, R& record) {
        R::VisitFields(record, *this);
    }
    template <class R>
    void RecordList(const ListKeys&, std::vector<R>& records) {
        // The whole list is replaced, not appended to.
        records = ReadRecordList<R>(m_reader);
    }
    template <class Object>
    void ObjectList(const ListKeys&, std::vector<std::shared_ptr<Object>>& objects) {
        // Clearing first keeps earlier contents from surviving a read.
        objects.clear();
        for (auto& object : m_reader.ReadObjectListOf<Object>())
            if (object) objects.push_back(std::move(object));
    }
    // Nothing is read, and the field keeps the value it had.
    void OwnEntry(const char*, std::int32_t&) {}

private:
    ArchiveReader& m_reader;
};

template <class Record>
void ReadFields(ArchiveReader& reader, Record& record) {
    // The visitor holds the reader by reference only, so it lives just for this one walk.
    ArchiveFieldReader visitor(reader);
    Record::VisitFields(record, visitor);
}

template <class Record>
void WriteFields(ArchiveWriter& writer, const Record& record) {
    ArchiveFieldWriter visitor(writer);
    Record::VisitFields(record, visitor);
}

}  // namespace nb

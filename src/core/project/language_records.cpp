/*
 * Gives the language records their archive read, write and equality by handing each record to the
 * shared field walkers, so VisitFields in the header alone decides field order and what is
 * compared. Message lookup scans a table's messages in stored order.
 */
#include "core/project/language_records.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CWIZMessageID::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CWIZMessageID::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CWIZMessageID::operator==(const CWIZMessageID& other) const { return FieldsEqual(*this, other); }

void LanguageMap::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void LanguageMap::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool LanguageMap::operator==(const LanguageMap& other) const { return FieldsEqual(*this, other); }

const CWIZMessageID* CWIZLanguageFile::FindMessage(const std::string& key) const {
    // A linear scan: with duplicate keys the earliest wins, and keys that differ only in case do
    // not match.
    for (const CWIZMessageID& message : messages)
        if (message.key == key) return &message;
    return nullptr;
}

CWIZMessageID* CWIZLanguageFile::FindMessage(const std::string& key) {
    // The non-const overload reuses the const search; the cast only removes the constness this
    // call itself added.
    return const_cast<CWIZMessageID*>(static_cast<const CWIZLanguageFile*>(this)->FindMessage(key));
}

std::string CWIZLanguageFile::TextOrKey(const std::string& key) const {
    const CWIZMessageID* message = FindMessage(key);
    return message ? message->text : key;
}

void CWIZLanguageFile::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CWIZLanguageFile::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CWIZLanguageFile::operator==(const CWIZLanguageFile& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

#include "core/project/language_records.h"

#include "core/project/record_lists.h"

namespace nb {

void CWIZMessageID::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    key = reader.ReadString();
    text = reader.ReadString();
}

void CWIZMessageID::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteString(key);
    writer.WriteString(text);
}

void CWIZLanguageMap::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    name = reader.ReadString();
    messageFile = reader.ReadString();
    hasMessageFile = reader.ReadInt32();
    rightToLeft = reader.ReadInt32();
    isDefault = reader.ReadInt32();
    primary = reader.ReadInt32();
    secondaryIds = reader.ReadByteArray();
}

void CWIZLanguageMap::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteString(name);
    writer.WriteString(messageFile);
    writer.WriteInt32(hasMessageFile);
    writer.WriteInt32(rightToLeft);
    writer.WriteInt32(isDefault);
    writer.WriteInt32(primary);
    writer.WriteByteArray(secondaryIds);
}

bool CWIZLanguageMap::operator==(const CWIZLanguageMap& other) const {
    return name == other.name && messageFile == other.messageFile && hasMessageFile == other.hasMessageFile &&
           rightToLeft == other.rightToLeft && isDefault == other.isDefault && primary == other.primary &&
           secondaryIds == other.secondaryIds;
}

const CWIZMessageID* CWIZLanguageFile::FindMessage(const std::string& key) const {
    for (const CWIZMessageID& message : messages)
        if (message.key == key) return &message;
    return nullptr;
}

CWIZMessageID* CWIZLanguageFile::FindMessage(const std::string& key) {
    return const_cast<CWIZMessageID*>(static_cast<const CWIZLanguageFile*>(this)->FindMessage(key));
}

std::string CWIZLanguageFile::TextOrKey(const std::string& key) const {
    const CWIZMessageID* message = FindMessage(key);
    return message ? message->text : key;
}

void CWIZLanguageFile::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    language.Read(reader);
    messages = ReadRecordList<CWIZMessageID>(reader);
}

void CWIZLanguageFile::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    language.Write(writer);
    WriteRecordList(writer, messages);
}

}  // namespace nb

#include "core/project/font_record.h"

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"

namespace nb {

void CQBTTFInfo::Read(CArchiveReader& reader) {
    reserved = reader.ReadInt32();
    flag = reader.ReadByte();
    charSet = reader.ReadByte();
    fontName = reader.ReadString();
    fontData = reader.ReadByteArray();
}

void CQBTTFInfo::Write(CArchiveWriter& writer) const {
    writer.WriteInt32(reserved);
    writer.WriteByte(flag);
    writer.WriteByte(charSet);
    writer.WriteString(fontName);
    writer.WriteByteArray(fontData);
}

bool CQBTTFInfo::operator==(const CQBTTFInfo& other) const {
    return reserved == other.reserved && flag == other.flag && charSet == other.charSet &&
           fontName == other.fontName && fontData == other.fontData && installedBase == other.installedBase;
}

}  // namespace nb

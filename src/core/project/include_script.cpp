#include "core/project/include_script.h"

#include "core/project/record_lists.h"

namespace nb {

void CGlobalIncludeLuaFile::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    flag = reader.ReadInt32();
    filePath = reader.ReadString();
    scriptText = reader.ReadString();
}

void CGlobalIncludeLuaFile::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteInt32(flag);
    writer.WriteString(filePath);
    writer.WriteString(scriptText);
}

}  // namespace nb

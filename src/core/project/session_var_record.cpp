#include "core/project/session_var_record.h"

#include "core/project/record_lists.h"

namespace nb {

void CSessionVar::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    name = reader.ReadString();
    value = reader.ReadString();
    category = reader.ReadInt32();
}

void CSessionVar::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteString(name);
    writer.WriteString(value);
    writer.WriteInt32(category);
}

}  // namespace nb

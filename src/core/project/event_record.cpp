#include "core/project/event_record.h"

#include "core/project/record_lists.h"

namespace nb {

void CQBEvent::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    Args = reader.ReadString();
    Name = reader.ReadString();
    Script = reader.ReadString();
}

void CQBEvent::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteString(Args);
    writer.WriteString(Name);
    writer.WriteString(Script);
}

}  // namespace nb

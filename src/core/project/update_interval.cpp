#include "core/project/update_interval.h"

#include "core/project/record_lists.h"

namespace nb {

void CUpdateInterval::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    enabled = reader.ReadInt32();
    rootKey = reader.ReadInt32();
    key = reader.ReadString();
    days = reader.ReadInt32();
    hours = reader.ReadInt32();
    minutes = reader.ReadInt32();
}

void CUpdateInterval::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteInt32(enabled);
    writer.WriteInt32(rootKey);
    writer.WriteString(key);
    writer.WriteInt32(days);
    writer.WriteInt32(hours);
    writer.WriteInt32(minutes);
}

bool CUpdateInterval::operator==(const CUpdateInterval& other) const {
    return enabled == other.enabled && rootKey == other.rootKey && key == other.key && days == other.days &&
           hours == other.hours && minutes == other.minutes;
}

}  // namespace nb

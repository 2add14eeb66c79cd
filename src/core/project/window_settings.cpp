#include "core/project/window_settings.h"

#include "core/project/record_lists.h"

namespace nb {

void CVQWindowSettings::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    title = reader.ReadString();
    trayMode = reader.ReadInt32();
    useCustomIcon = reader.ReadInt32();
    iconFile = reader.ReadString();
}

void CVQWindowSettings::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteString(title);
    writer.WriteInt32(trayMode);
    writer.WriteInt32(useCustomIcon);
    writer.WriteString(iconFile);
}

bool CVQWindowSettings::operator==(const CVQWindowSettings& other) const {
    return title == other.title && trayMode == other.trayMode && useCustomIcon == other.useCustomIcon &&
           iconFile == other.iconFile;
}

}  // namespace nb

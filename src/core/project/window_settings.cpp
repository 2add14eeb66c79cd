#include "core/project/window_settings.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CVQWindowSettings::Read(CArchiveReader& reader) { ReadFields(reader, *this); }
void CVQWindowSettings::Write(CArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CVQWindowSettings::operator==(const CVQWindowSettings& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

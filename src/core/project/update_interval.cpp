#include "core/project/update_interval.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CUpdateInterval::Read(CArchiveReader& reader) { ReadFields(reader, *this); }
void CUpdateInterval::Write(CArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CUpdateInterval::operator==(const CUpdateInterval& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

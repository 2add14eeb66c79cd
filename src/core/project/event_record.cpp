/*
 * Archive reading, writing and equality of CQBEvent, each handed to the field helpers driven by
 * VisitFields.
 */
#include "core/project/event_record.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CQBEvent::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CQBEvent::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CQBEvent::operator==(const CQBEvent& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

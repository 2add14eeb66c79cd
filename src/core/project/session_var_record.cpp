/*
 * Reads, writes and compares a session variable by running the shared archive and equality walkers
 * over the one field list in VisitFields.
 */
#include "core/project/session_var_record.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CSessionVar::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CSessionVar::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CSessionVar::operator==(const CSessionVar& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

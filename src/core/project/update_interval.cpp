/*
 * Reads, writes and compares the update-interval settings through the shared field-list walkers,
 * so all three follow the order in VisitFields.
 */
#include "core/project/update_interval.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void UpdateIntervalSettings::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void UpdateIntervalSettings::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool UpdateIntervalSettings::operator==(const UpdateIntervalSettings& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

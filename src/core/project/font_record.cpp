/*
 * Archive reading and writing of CQBTTFInfo go through its field list. Equality also compares
 * installedBase, which the field list leaves out.
 */
#include "core/project/font_record.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CQBTTFInfo::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CQBTTFInfo::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }

bool CQBTTFInfo::operator==(const CQBTTFInfo& other) const {
    return FieldsEqual(*this, other) && installedBase == other.installedBase;
}

}  // namespace nb

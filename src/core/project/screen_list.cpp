/*
 * Archive read, write and equality for a screen list, each delegated to the field walkers over the
 * fields VisitFields names.
 */
#include "core/project/screen_list.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CScreenListData::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CScreenListData::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CScreenListData::operator==(const CScreenListData& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

/*
 * Archive reading, writing and equality of CGlobalIncludeLuaFile, each handed to the field helpers
 * driven by VisitFields.
 */
#include "core/project/include_script.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void CGlobalIncludeLuaFile::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CGlobalIncludeLuaFile::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CGlobalIncludeLuaFile::operator==(const CGlobalIncludeLuaFile& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

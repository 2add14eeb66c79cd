/*
 * Reads, writes and compares the window settings through the shared field-list walkers, in the
 * field order of VisitFields.
 */
#include "core/project/window_settings.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"

namespace nb {

void WindowSettings::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void WindowSettings::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool WindowSettings::operator==(const WindowSettings& other) const { return FieldsEqual(*this, other); }

}  // namespace nb

/*
 * Archive read, write and equality for a server location, plus the table that pairs each server
 * type with its word.
 */
#include "core/project/server_location.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"
#include <iterator>

namespace nb {

void CServerFileLocation::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void CServerFileLocation::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CServerFileLocation::operator==(const CServerFileLocation& other) const { return FieldsEqual(*this, other); }

namespace {

// Each ServerLocationType value is paired with the lowercase word used for the type field in word
// form.
const FieldWord kServerTypes[] = {{kServerHttp, "http"}, {kServerHttps, "https"}, {kServerFtp, "ftp"}, {kServerFolder, "folder"}};

}  // namespace

const FieldWords kServerTypeWords{kServerTypes, std::size(kServerTypes), kServerHttp};

}  // namespace nb

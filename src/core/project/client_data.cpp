#include "core/project/client_data.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"
#include "core/text/strings.h"

namespace nb {

CClientData::CClientData() { namedScripts.push_back(CQBEvent{"", "Client Script", DefaultClientScript()}); }

const CQBEvent* CClientData::FindNamedScript(const std::string& name) const {
    for (const CQBEvent& script : namedScripts)
        if (EqualsNoCase(script.Name, name)) return &script;
    return nullptr;
}

void CClientData::Read(CArchiveReader& reader) { ReadFields(reader, *this); }
void CClientData::Write(CArchiveWriter& writer) const { WriteFields(writer, *this); }
bool CClientData::operator==(const CClientData& other) const { return FieldsEqual(*this, other); }

std::string DefaultClientScript() {
    const std::string dashes(44, '-');
    return dashes + "\r\n" +
           "-- The purpose of the Client Script is to\r\n"
           "-- welcome the user to the update and then\r\n"
           "-- download and run the Server Script.\r\n" +
           dashes + "\r\n" + "\r\n" + "Screen.Show(\"Client Screens\");";
}

}  // namespace nb

/*
 * Constructs ClientData with its starting script and looks scripts up by name. Archive reading,
 * writing and comparison all run through the field list VisitFields declares, so a field added
 * there is carried by all three.
 */
#include "core/project/client_data.h"

#include "core/records/archive_fields.h"
#include "core/records/field_equality.h"
#include "core/text/strings.h"

namespace nb {

ClientData::ClientData() { namedScripts.push_back(CQBEvent{"", "Client Script", DefaultClientScript()}); }

const CQBEvent* ClientData::FindNamedScript(const std::string& name) const {
    // Linear search; among names differing only in case, the earliest wins.
    for (const CQBEvent& script : namedScripts)
        if (EqualsNoCase(script.Name, name)) return &script;
    return nullptr;
}

void ClientData::Read(ArchiveReader& reader) { ReadFields(reader, *this); }
void ClientData::Write(ArchiveWriter& writer) const { WriteFields(writer, *this); }
bool ClientData::operator==(const ClientData& other) const { return FieldsEqual(*this, other); }

// Lines end in CR LF. The framing rule is 44 dashes.
std::string DefaultClientScript() {
    const std::string dashes(44, '-');
    return dashes + "\r\n" +
           "-- The purpose of the Client Script is to\r\n"
           "-- welcome the user to the update and then\r\n"
           "-- download and run the Server Script.\r\n" +
           dashes + "\r\n" + "\r\n" + "Screen.Show(\"Client Screens\");";
}

}  // namespace nb

#include "core/project/client_data.h"

#include "core/text/strings.h"

namespace nb {

CClientData::CClientData() { namedScripts.push_back(CQBEvent{"", "Client Script", DefaultClientScript()}); }

const CQBEvent* CClientData::FindNamedScript(const std::string& name) const {
    for (const CQBEvent& script : namedScripts)
        if (EqualsNoCase(script.Name, name)) return &script;
    return nullptr;
}

std::string DefaultClientScript() {
    const std::string dashes(44, '-');
    return dashes + "\r\n" +
           "-- The purpose of the Client Script is to\r\n"
           "-- welcome the user to the update and then\r\n"
           "-- download and run the Server Script.\r\n" +
           dashes + "\r\n" + "\r\n" + "Screen.Show(\"Client Screens\");";
}

}  // namespace nb

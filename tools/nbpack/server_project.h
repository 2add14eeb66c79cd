#pragma once
// A server project folder: server.xml, the script files it names, and the
// screen lists inside it (docs/PROJECT_FORMAT.md, "The server project
// folder"). Reading collects problems as "path:line: message"; writing makes
// the folder's files from a server file record.
#include <string>
#include <vector>

#include "core/serverfile/server_file_data.h"
#include "project_folder.h"
#include "screen_findings.h"

namespace nbpack {

inline constexpr const char* kServerXmlName = "server.xml";

struct ServerProjectRead {
    nb::ServerFileData record;
    std::vector<ScriptFile> scripts;  // the server scripts as read, for the syntax check
    ScreenFindings screenFindings;    // the screens' event scripts, for the same check
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

ServerProjectRead ReadServerProject(const std::string& folder);

// server.xml first, then scripts/<name>.lua per server script.
std::vector<FolderFile> WriteServerProject(const nb::ServerFileData& record);

}  // namespace nbpack

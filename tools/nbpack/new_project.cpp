/*
 * Builds the records a new project starts from. NewProject fills a ProjectData with a Client
 * Script, one update server of the folder kind, the %ProductName% session variable, the English
 * language table and two include scripts. NewServerProject fills a ServerFileData with one Server
 * Script. The script texts are fixed strings with CR LF line ends. The Client Script runs the
 * Server Script by the name NewServerProject gives it, and the other scripts expand %ProductName%,
 * so these names and the texts must change together.
 */
#include "new_project.h"

#include "english_messages.h"

namespace nbpack {

namespace {

// Stored scripts end their lines with CR LF.
const char kClientScript[] =
    "--------------------------------------------\r\n"
    "-- The purpose of the Client Script is to\r\n"
    "-- fetch the server file from an update\r\n"
    "-- server and run its Server Script.\r\n"
    "--------------------------------------------\r\n"
    "\r\n"
    "-- The update servers of project.xml, in order: the first one that\r\n"
    "-- answers gives the server file. The engine logs why each other one failed.\r\n"
    "local servers = Novabridge.GetUpdateServerList()\r\n"
    "if servers == nil then\r\n"
    "    Novabridge.WriteToLogFile(\"The project has no update server.\\r\\n\")\r\n"
    "    Application.Exit(1)\r\n"
    "end\r\n"
    "for _, server in ipairs(servers) do\r\n"
    "    if Novabridge.GetServerFile(server, true) then\r\n"
    "        Novabridge.RunScript(\"Server Script\")\r\n"
    "        Application.Exit(Application.GetLastError())\r\n"
    "    end\r\n"
    "end\r\n"
    "Application.Exit(Application.GetLastError())\r\n";

// The first include script is the constants script: the engine runs it while
// it loads the project, before every other script.
const char kConstantsScript[] =
    "--------------------------------------------\r\n"
    "-- Constants: the first include script,\r\n"
    "-- run while the project is loaded, before\r\n"
    "-- any other script.\r\n"
    "--------------------------------------------\r\n"
    "\r\n"
    "-- Dialog.Message: buttons\r\n"
    "MB_OK = 0\r\n"
    "MB_OKCANCEL = 1\r\n"
    "MB_YESNO = 4\r\n"
    "-- Dialog.Message: icons\r\n"
    "MB_ICONSTOP = 16\r\n"
    "MB_ICONQUESTION = 32\r\n"
    "MB_ICONEXCLAMATION = 48\r\n"
    "MB_ICONINFORMATION = 64\r\n"
    "-- Dialog.Message: answers\r\n"
    "IDOK = 1\r\n"
    "IDCANCEL = 2\r\n"
    "IDYES = 6\r\n"
    "IDNO = 7\r\n";

// Every screen's default "On Cancel" calls g_ConfirmSetupAbort and exits
// when it answers true; nothing in the engine defines it, so every project
// starts with it.
const char kFunctionsScript[] =
    "--------------------------------------------\r\n"
    "-- Functions the project's screens and\r\n"
    "-- scripts share.\r\n"
    "--------------------------------------------\r\n"
    "\r\n"
    "-- The \"On Cancel\" event of every screen calls this. Asks the user; on\r\n"
    "-- Yes the session ends and the answer is true, otherwise false.\r\n"
    "function g_ConfirmSetupAbort()\r\n"
    "    local answer = Dialog.Message(SessionVar.Expand(\"%ProductName%\"),\r\n"
    "        \"Are you sure you want to cancel?\", MB_YESNO, MB_ICONQUESTION)\r\n"
    "    if answer == IDYES then\r\n"
    "        Application.Exit()\r\n"
    "        return true\r\n"
    "    end\r\n"
    "    return false\r\n"
    "end\r\n";

// Only the final log line runs; the lines above it are Lua comments that show what a real Server
// Script would do.
const char kServerScript[] =
    "--------------------------------------------\r\n"
    "-- The Server Script decides whether an\r\n"
    "-- update is needed and performs it. It\r\n"
    "-- runs after the Client Script fetched\r\n"
    "-- the server file that carries it.\r\n"
    "--------------------------------------------\r\n"
    "\r\n"
    "-- For example: read the installed version (File.GetVersionInfo),\r\n"
    "-- compare it with the one this server offers\r\n"
    "-- (String.CompareFileVersions), download the installer\r\n"
    "-- (HTTP.DownloadSecure) and run it (File.Run).\r\n"
    "Novabridge.WriteToLogFile(SessionVar.Expand(\"%ProductName%\") .. \" is up to date.\\r\\n\")\r\n";

}  // namespace

// The result is complete in memory; nothing here touches the disk or checks that productName or
// serverFileKey is non-empty.
nb::ProjectData NewProject(const std::string& productName, const std::string& serverFileKey) {
    nb::ProjectData project;
    nb::ClientData& client = project.clientData;
    // Cleared first so the named scripts hold only the Client Script, whatever a default
    // ClientData starts with.
    client.namedScripts.clear();
    nb::CQBEvent clientScript;
    clientScript.Name = "Client Script";
    // The Client Script tries each server of GetUpdateServerList in order and exits after the
    // first one whose server file it fetched and ran.
    clientScript.Script = kClientScript;
    client.namedScripts.push_back(clientScript);

    nb::CServerFileLocation server;
    server.serverName = kNewProjectServerName;
    server.type = nb::kServerFolder;
    server.address = std::string("%SourceFolder%\\") + kNewProjectServerFolder;
    client.updateServers.push_back(server);
    // Kept as given, with no check; the header says this key enciphers the server file.
    client.serverFileKey = serverFileKey;

    // The name must stay %ProductName%, because the Functions and Server scripts expand exactly
    // that through SessionVar.Expand.
    project.sessionVariables.emplace_back("%ProductName%", productName);
    project.languages.push_back(EnglishLanguageTable());
    // Pushed in this order so the constants script is the first include script; the functions
    // script uses its MB_YESNO, MB_ICONQUESTION and IDYES names.
    project.includeScripts.emplace_back(0, kNewProjectConstantsPath, kConstantsScript);
    project.includeScripts.emplace_back(0, kNewProjectFunctionsPath, kFunctionsScript);
    return project;
}

// The server project holds just one script and no other data.
nb::ServerFileData NewServerProject() {
    nb::ServerFileData record;
    // Cleared first so "Server Script" is the only script in the record.
    record.serverScripts.clear();
    nb::CQBEvent script;
    // This name must match the Novabridge.RunScript argument in kClientScript, or the Client
    // Script finds nothing to run.
    script.Name = "Server Script";
    script.Script = kServerScript;
    record.serverScripts.push_back(script);
    return record;
}

}  // namespace nbpack

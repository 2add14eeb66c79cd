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

nb::CProjectData NewProject(const std::string& productName, const std::string& serverFileKey) {
    nb::CProjectData project;
    nb::CClientData& client = project.clientData;
    client.namedScripts.clear();
    nb::CQBEvent clientScript;
    clientScript.Name = "Client Script";
    clientScript.Script = kClientScript;
    client.namedScripts.push_back(clientScript);

    nb::CServerFileLocation server;
    server.serverName = kNewProjectServerName;
    server.type = nb::kServerFolder;
    server.address = std::string("%SourceFolder%\\") + kNewProjectServerFolder;
    client.updateServers.push_back(server);
    client.serverFileKey = serverFileKey;

    project.sessionVariables.emplace_back("%ProductName%", productName);
    project.languages.push_back(EnglishLanguageTable());
    return project;
}

nb::CServerFileData NewServerProject() {
    nb::CServerFileData record;
    record.serverScripts.clear();
    nb::CQBEvent script;
    script.Name = "Server Script";
    script.Script = kServerScript;
    record.serverScripts.push_back(script);
    return record;
}

}  // namespace nbpack

#include "core/project/client_data.h"

#include "core/project/record_lists.h"
#include "core/text/strings.h"

namespace nb {

CClientData::CClientData() { namedScripts.push_back(CQBEvent{"", "Client Script", DefaultClientScript()}); }

const CQBEvent* CClientData::FindNamedScript(const std::string& name) const {
    for (const CQBEvent& script : namedScripts)
        if (EqualsNoCase(script.Name, name)) return &script;
    return nullptr;
}

void CClientData::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    namedScripts = ReadRecordList<CQBEvent>(reader);
    screenLists = ReadRecordList<CScreenListData>(reader);
    updateServers = ReadRecordList<CServerFileLocation>(reader);
    updateInterval.Read(reader);
    windowSettings.Read(reader);
    pluginPaths = reader.ReadStringList();
    logEnabled = reader.ReadInt32();
    logFile = reader.ReadString();
    logOverwrite = reader.ReadInt32();
    scriptErrorLogMode = reader.ReadInt32();
    serverFileKey = reader.ReadString();
    serverFileName = reader.ReadString();
}

void CClientData::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    WriteRecordList(writer, namedScripts);
    WriteRecordList(writer, screenLists);
    WriteRecordList(writer, updateServers);
    updateInterval.Write(writer);
    windowSettings.Write(writer);
    writer.WriteStringList(pluginPaths);
    writer.WriteInt32(logEnabled);
    writer.WriteString(logFile);
    writer.WriteInt32(logOverwrite);
    writer.WriteInt32(scriptErrorLogMode);
    writer.WriteString(serverFileKey);
    writer.WriteString(serverFileName);
}

bool CClientData::operator==(const CClientData& other) const {
    return namedScripts == other.namedScripts && screenLists == other.screenLists &&
           updateServers == other.updateServers && updateInterval == other.updateInterval &&
           windowSettings == other.windowSettings && pluginPaths == other.pluginPaths &&
           logEnabled == other.logEnabled && logFile == other.logFile && logOverwrite == other.logOverwrite &&
           scriptErrorLogMode == other.scriptErrorLogMode && serverFileKey == other.serverFileKey &&
           serverFileName == other.serverFileName;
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

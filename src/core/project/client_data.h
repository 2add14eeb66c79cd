#pragma once
// The client part of a project: its named scripts, screen lists, update
// servers, update interval, window settings, plug-ins and log settings. The
// project-file reader fills it; tests fill it by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "core/project/event_record.h"
#include "core/project/include_script.h"
#include "core/project/screen_list.h"
#include "core/project/server_location.h"
#include "core/project/update_interval.h"
#include "core/project/window_settings.h"
#include "core/records/field_keys.h"

namespace nb {

class ArchiveReader;
class ArchiveWriter;

enum ScriptErrorLogMode { kScriptErrorsNotLogged = 0, kScriptErrorsWithLine = 1, kScriptErrorsWithText = 2 };

struct ClientData {
    // A new project has one named script, "Client Script", with DefaultClientScript().
    ClientData();

    std::vector<CQBEvent> namedScripts;
    std::vector<CScreenListData> screenLists;
    std::vector<CServerFileLocation> updateServers;
    UpdateIntervalSettings updateInterval;
    WindowSettings windowSettings;
    std::vector<std::string> pluginPaths;  // design-time paths; only file names are used
    std::int32_t logEnabled = 1;
    std::string logFile = "%SourceFolder%\\%ProductName% Update Log.txt";
    std::int32_t logOverwrite = 0;
    std::int32_t scriptErrorLogMode = kScriptErrorsWithLine;
    std::string serverFileKey;
    std::string serverFileName = "Update";

    // Looks a named script up without regard to case; nullptr when missing.
    const CQBEvent* FindNamedScript(const std::string& name) const;

    // Stored in place (no class tag). Reading replaces every list.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.RecordList(ListKeys{"NamedScripts", "Script"}, record.namedScripts);
        visitor.RecordList(ListKeys{"ScreenLists", "ScreenList"}, record.screenLists);
        visitor.RecordList(ListKeys{"UpdateServers", "Server"}, record.updateServers);
        visitor.Record("UpdateInterval", record.updateInterval);
        visitor.Record("Window", record.windowSettings);
        visitor.TextList(ListKeys{"Plugins", "Plugin", "path"}, record.pluginPaths);
        visitor.Int("Log/enabled", record.logEnabled);
        visitor.Text("Log/file", record.logFile);
        visitor.Int("Log/overwrite", record.logOverwrite);
        visitor.Int("Log/scriptErrors", record.scriptErrorLogMode);
        visitor.Text("ServerFile/key", record.serverFileKey);
        visitor.Text("ServerFile/name", record.serverFileName);
    }

    void Read(ArchiveReader& reader);
    void Write(ArchiveWriter& writer) const;

    bool operator==(const ClientData& other) const;
    bool operator!=(const ClientData& other) const { return !(*this == other); }
};

// The text of the "Client Script" a new project starts with.
std::string DefaultClientScript();

}  // namespace nb

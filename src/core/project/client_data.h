#pragma once
// The client part of a project: its named scripts, plug-ins and log settings,
// and the global include scripts. The project-file reader fills these; tests
// fill them by hand.
#include <string>
#include <vector>

namespace nb {

// One event script of a screen or control, or one named client script.
struct CQBEvent {
    std::string Args;
    std::string Name;
    std::string Script;
    bool operator==(const CQBEvent& other) const {
        return Args == other.Args && Name == other.Name && Script == other.Script;
    }
};

// A global include script. The first one of a project is its constants script.
struct CGlobalIncludeLuaFile {
    int flag = 0;  // carried for the design tool, not used by the engine
    std::string filePath;
    std::string scriptText;
};

enum ScriptErrorLogMode { kScriptErrorsNotLogged = 0, kScriptErrorsWithLine = 1, kScriptErrorsWithText = 2 };

struct CClientData {
    CClientData();

    std::vector<CQBEvent> namedScripts;
    std::vector<std::string> pluginPaths;  // design-time paths; only file names are used
    int logEnabled = 1;
    std::string logFile = "%SourceFolder%\\%ProductName% Update Log.txt";
    int logOverwrite = 0;
    int scriptErrorLogMode = kScriptErrorsWithLine;
    std::string serverFileKey;
    std::string serverFileName = "Update";

    // Looks a named script up without regard to case; nullptr when missing.
    const CQBEvent* FindNamedScript(const std::string& name) const;
};

// The text of the "Client Script" a new project starts with.
std::string DefaultClientScript();

}  // namespace nb

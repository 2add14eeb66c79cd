#pragma once
// The server file record: what the last server file that was fetched or
// loaded said about the current release, and where it came from.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datafile/crc_inventory.h"
#include "core/project/event_record.h"
#include "core/project/screen_list.h"
#include "core/project/server_location.h"

namespace nb {

class ServerFileData {
public:
    ServerFileData();

    std::vector<CQBEvent> serverScripts;  // run by name with Novabridge.RunScript
    std::vector<CScreenListData> screenLists;
    EntryCrcInventory datFileInventory;  // of the current data file
    std::string currentDatLocation;    // carried, not used by the engine
    std::int32_t datFailRule = 2;
    std::string currentExeVersion;  // dotted version of the current engine
    std::string currentExeLocation;  // carried, not used by the engine
    std::int32_t exeFailRule = 0;
    std::string buildSignature;  // the "PrivateBuild" text the current engine carries
    bool loaded = false;         // a read met its ServerFileData element
    std::int32_t lastError = 0;  // of the last fetch or load
    CServerFileLocation workingServer;  // the entry the last fetch succeeded from
    std::string serverFileName;         // set at each fetch
};

// The comment the record's "Server Script" holds before any server file was read.
const std::string& DefaultServerScript();

}  // namespace nb

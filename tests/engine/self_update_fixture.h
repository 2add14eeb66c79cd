#pragma once
// What the self-update tests of the real engine share: a project whose Client
// Script fetches the server file from the loopback HTTP server and records
// what it saw, and the server file a test publishes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_data.h"
#include "core/serverfile/server_file_xml.h"
#include "engine_run.h"
#include "test_servers.h"

namespace nb::test {

constexpr char kSelfUpdateServerFileKey[] = "self-update-key";
constexpr char kSelfUpdateServerName[] = "Loopback";

// The Client Script of every data file here: it fetches the server file
// (which may restart the engine), then writes "<tag> <fetched>" to
// run_<_ClientRestarted>.txt beside the engine.
inline std::string SelfUpdateClientScript(const std::string& tag) {
    return "local fetched = Novabridge.GetServerFile('" + std::string(kSelfUpdateServerName) +
           "', false)\r\n"
           "local f = io.open(_SourceFolder .. '\\\\run_' .. tostring(_ClientRestarted) .. '.txt', 'wb')\r\n"
           "f:write('" +
           tag +
           " ' .. tostring(fetched))\r\n"
           "f:close()\r\n";
}

// A project tagged `tag` that updates from `serverAddress` on the loopback
// HTTP server and appends to update.log beside the engine.
inline ProjectData SelfUpdateProject(const std::string& tag, const std::string& serverAddress) {
    // Both sessions append to one log, so the first one's lines stay.
    ProjectData project = ProjectRunning(SelfUpdateClientScript(tag), "%SourceFolder%\\update.log");
    project.clientData.logOverwrite = 0;
    project.clientData.serverFileName = "Update";
    project.clientData.serverFileKey = kSelfUpdateServerFileKey;
    CServerFileLocation server;
    server.type = kServerHttp;
    server.serverName = kSelfUpdateServerName;
    server.address = serverAddress;
    server.port = Servers().http;
    server.timeout = 10;
    project.clientData.updateServers = {server};
    return project;
}

// The server file bytes of a release, encrypted with the projects' key.
inline std::string EncodedServerFile(const ServerFileData& record) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(EncodeServerFileBytes(WriteServerFileXml(record), kSelfUpdateServerFileKey, bytes));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace nb::test

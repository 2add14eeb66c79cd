#pragma once
// What `nbpack new` writes: a project that builds and runs at once, and the
// server project its update server offers. Texts are in the project's code
// page, as the records hold them.
#include <string>

#include "core/project/project_data.h"
#include "core/serverfile/server_file_data.h"

namespace nbpack {

// The update server of a new project: a folder beside the engine, so the
// first session needs no web server.
inline constexpr const char* kNewProjectServerName = "Local folder";
inline constexpr const char* kNewProjectServerFolder = "updates";

// The design-time paths of the two include scripts: the constants script
// (the dialog constants) and the functions every screen's "On Cancel" needs.
inline constexpr const char* kNewProjectConstantsPath = "Constants.lua";
inline constexpr const char* kNewProjectFunctionsPath = "Functions.lua";

// `productName` becomes %ProductName%; `serverFileKey` enciphers the server
// file. One English language table with every message the engine uses; a
// Client Script that fetches the server file and runs the Server Script; the
// include scripts above.
nb::ProjectData NewProject(const std::string& productName, const std::string& serverFileKey);

// One "Server Script" that logs that it ran, with comments on what it is for.
nb::ServerFileData NewServerProject();

}  // namespace nbpack

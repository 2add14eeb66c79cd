#pragma once
// The checks of a project folder that `check` reports and `build` runs
// before it writes anything. Errors: project.xml problems (with the line),
// texts the code page cannot hold, missing script and font files, unknown
// screen and control types, Lua syntax errors (in script files and in the
// screens' event scripts), images a screen names that the image table or
// resources/ lacks, resources that project.xml names but resources/ lacks,
// unusable files in resources/. Warnings:
// language tables without some of the messages the engine uses (the engine
// then shows the key itself).
#include <string>
#include <vector>

#include "project_xml_reader.h"
#include "resource_folder.h"

namespace nbpack {

struct ProjectCheck {
    ProjectFolderRead read;
    ResourceFolderList resources;
    std::vector<std::string> errors;    // "path:line: message"
    std::vector<std::string> warnings;  // "path: warning: message"
};

ProjectCheck CheckProjectFolder(const std::string& folder);

}  // namespace nbpack

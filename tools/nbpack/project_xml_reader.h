#pragma once
// Reads a project folder's project.xml and the script and font files it
// names into project data. Problems are collected, not thrown: every message
// names the file and, for project.xml, the line ("path:line: message").
#include <string>
#include <vector>

#include "core/project/project_data.h"
#include "project_folder.h"
#include "screen_findings.h"

namespace nbpack {

struct ProjectFolderRead {
    nb::ProjectData project;
    std::vector<ScriptFile> scripts;  // named and include scripts, in project order
    std::vector<ResourceReference> resourceReferences;
    ScreenFindings screenFindings;  // event scripts and image names of the screens, with lines
    std::vector<std::string> errors;

    bool Ok() const { return errors.empty(); }
};

ProjectFolderRead ReadProjectFolder(const std::string& folder);

}  // namespace nbpack

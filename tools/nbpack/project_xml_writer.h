#pragma once
// Makes the files of a project folder from project data: project.xml, one
// .lua file per named script (scripts/), per include script
// (scripts/include/) and one .ttf per font (fonts/). Resources are not part
// of the project data; the dump command adds them.
#include <vector>

#include "core/project/project_data.h"
#include "project_folder.h"

namespace nbpack {

std::vector<FolderFile> WriteProjectFolder(const nb::ProjectData& project);

}  // namespace nbpack

#pragma once
// nbpack check <project-folder>: reports what would make the project fail
// to build or to run. Errors: project.xml problems (with the line), missing
// script and font files, unknown screen and control types, Lua syntax
// errors, resources that project.xml names but resources/ lacks, unusable
// files in resources/. Warnings: language tables without some of the
// messages the engine uses (the engine then shows the key itself).
// Exit 0 with warnings only, 1 with errors, 2 for a wrong command line.
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunCheckCommand(const std::vector<std::string>& args, CCommandIo io);

}  // namespace nbpack

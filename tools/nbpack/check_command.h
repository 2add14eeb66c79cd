#pragma once
// nbpack check <project-folder>: reports what would make the project fail
// to build or to run (project_check.h lists the checks), one line per
// problem and a summary. Exit 0 with warnings only, 1 with errors, 2 for a
// wrong command line.
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunCheckCommand(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack

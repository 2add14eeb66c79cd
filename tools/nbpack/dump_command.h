#pragma once
// nbpack dump <name>.dat -o <folder>: the project folder a data file was
// built from (project.xml, scripts/, fonts/, resources/).
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

int RunDumpCommand(const std::vector<std::string>& args, CommandIo io);

}  // namespace nbpack
